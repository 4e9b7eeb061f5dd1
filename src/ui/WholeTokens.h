#pragma once
// Text inputs that treat some runs of text as one character: a deletion that
// cuts into such a token (Backspace, Delete, a selection) takes the whole
// token, so "[微笑]" never leaves "[微笑" behind.
//
//   ui::KeepTokensWhole(input, pattern)  // input: a JInput or a TextInput
//   ui::WholeTokenEdit(before, after, pattern) -> the corrected text and the
//       cursor position, or nothing when the edit needs no correction
#include "ui/Node.h"

#include <QRegularExpression>
#include <optional>

namespace ui {

struct TokenEdit {
    QString text;
    int cursor = 0;
};

std::optional<TokenEdit> WholeTokenEdit(const QString& before, const QString& after,
                                        const QRegularExpression& token);

void KeepTokensWhole(const Node& input, const QRegularExpression& token);

} // namespace ui
