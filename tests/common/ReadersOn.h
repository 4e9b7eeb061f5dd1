#pragma once
// Screen-reader support switched on for a test's lifetime, as when an
// assistive technology connects: QAccessible::isActive() is true and Qt's
// items send their accessibility events.
namespace jhtest {

class ReadersOn {
public:
    ReadersOn();
    ~ReadersOn();
    ReadersOn(const ReadersOn&) = delete;
    ReadersOn& operator=(const ReadersOn&) = delete;
};

} // namespace jhtest
