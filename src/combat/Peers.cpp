#include "combat/Peers.h"

#include "core/InIt.h"

// The character panels are built beside the fight screen; each call is
// compiled in once its panel's header is part of the tree.
#if __has_include("character/Backpack.h")
#include "character/Backpack.h"
#define JH_HAVE_BACKPACK 1
#endif
#if __has_include("character/Score.h")
#include "character/Score.h"
#define JH_HAVE_SCORE 1
#endif

namespace peers {

std::optional<std::int64_t> MedCount([[maybe_unused]] const QString& name)
{
#ifdef JH_HAVE_BACKPACK
    if (InIt::Script_Backpack)
        return std::int64_t(InIt::Script_Backpack->Get_Med_Count(name));
#endif
    return std::nullopt;
}

void UpdatScore([[maybe_unused]] const QString& field, [[maybe_unused]] const QString& value)
{
#ifdef JH_HAVE_SCORE
    if (InIt::Script_Score)
        InIt::Script_Score->Updat_Score(field, value);
#endif
}

} // namespace peers
