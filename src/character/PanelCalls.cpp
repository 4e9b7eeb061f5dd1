/*
 * Forwards calls to two panels that may be absent: a panel's code is compiled in only if its
 * header is found.
 */
#include "character/PanelCalls.h"

#include "core/InIt.h"

#if __has_include("character/Shop.h")
#include "character/Shop.h"
#define JH_HAVE_SHOP 1
#endif
#if __has_include("character/Strengthen.h")
#include "character/Strengthen.h"
#define JH_HAVE_STRENGTHEN 1
#endif

namespace calls {

// Without the shop header the body is empty; maybe_unused then prevents warnings about the
// parameters.
void Shop_Update_Text([[maybe_unused]] const QString& key, [[maybe_unused]] const QString& value)
{
#ifdef JH_HAVE_SHOP
    if (InIt::Script_Shop)
        InIt::Script_Shop->Update_Text(key, value);
#endif
}

void Strengthen_Active([[maybe_unused]] bool k)
{
#ifdef JH_HAVE_STRENGTHEN
    if (InIt::Script_Strengthen)
        InIt::Script_Strengthen->Set_StrengThen_Active(Strengthen::kStrengthen, k);
#endif
}

} // namespace calls
