#pragma once
// Frame tasks: C++20 coroutines that run on the interface thread across
// frames.
//
//   ui::Task Rich_Yan(QString text) {
//       co_await ui::EndOfFrame{};
//       co_await ui::Delay{330};
//       co_await ui::NextFrame{};
//       QNetworkReply* r = ...; co_await ui::Reply{r};
//   }
//
// A task starts running at once (until its first co_await) when called. It
// ends early, without resuming, when its owner scope ends: every task is bound
// to the current TaskScope (one per scene), and TaskScope::cancelAll() drops
// the suspended tasks of that scene.
#include <coroutine>
#include <cstdint>

class QNetworkReply;
class QObject;

namespace ui {

class Task; // coroutine return type; defined by the toolkit

struct NextFrame;   // resume at the start of the next frame
struct EndOfFrame;  // resume at the end of this frame
struct Delay;       // Delay{ms}: resume on the first frame at or after now + ms
struct Reply;       // Reply{reply}: resume when the QNetworkReply finishes

// One per scene: tasks started while it is current belong to it.
class TaskScope;

} // namespace ui
