#pragma once
// Watches one of the program's windows being opened instead of opening it, for as long
// as the watch lives: the program's registry is left as it is, so nothing needs putting back.
#include "platform/ui/baseform.h"

#include <functional>

namespace testing_support {

class WindowWatch {
public:
    WindowWatch(const QString& name, std::function<void()> seen)
    {
        ui::setWindowWatcher([name, seen = std::move(seen)](const QString& n) {
            if (n != name)
                return false;
            seen();
            return true;
        });
    }
    ~WindowWatch() { ui::setWindowWatcher({}); }
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;
};

} // namespace testing_support
