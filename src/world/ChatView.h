#pragma once
// The chat window's scroll view (liaotian_xin) and its new-message badge
// (liaotian_io with its "count").
namespace ChatView {

// Rebuilds the rows' layout and scrolls to the newest row over ms (0: at once).
void ScrollToBottom(int ms);
// How far the view is scrolled up from the newest row, after a layout rebuild.
double DistanceFromBottom();
// One more unseen message: the badge counts it (at most 99) and shows.
void CountNew();
// The badge back to "0", hidden.
void ResetBadge();

} // namespace ChatView
