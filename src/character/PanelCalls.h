// Calls from the sheet into the shop and the strengthening tab, which are
// built alongside it: each does nothing while its panel does not exist in
// the scene (or in this build).
#pragma once
#include <QString>

namespace calls {

// Update_Text of the shop: money, ingots or fragment points changed.
void Shop_Update_Text(const QString& key, const QString& value);
// Set_StrengThen_Active(Strengthen, k) of the strengthening tab.
void Strengthen_Active(bool k);

} // namespace calls
