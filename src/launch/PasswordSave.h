#pragma once
// Saving the password on entry. Entry never waits on the credential store (a
// locked keyring may hold a job for seconds behind a system prompt): the
// writes run in the background and a failure is told once, on the game
// screen, whenever they end.
#include <QString>

namespace launch {

extern const QString kPasswordNotSaved;

// Writes secret under account and under "pass" (the last account's).
void SavePassword(const QString& account, const QString& secret);

} // namespace launch
