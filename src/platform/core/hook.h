#pragma once

#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <utility>

// A request a part makes of a part made after it: the frame's seams set it once every part
// exists. A part cannot work without its hooks, so one the seams forgot is a fault of the
// wiring, never a case to pass over: calling it ends the program naming it, in every build, and
// `hooks::unset` lists the forgotten ones for the check of the complete frame. A hook that may
// stay empty is a plain std::function whose declaration says why.
template <typename Signature> class Hook;

template <typename R, typename... Args> class Hook<R(Args...)> {
public:
    explicit Hook(const char *name) : name_(name) {}

    Hook &operator=(std::function<R(Args...)> call) {
        call_ = std::move(call);
        return *this;
    }

    R operator()(Args... args) const {
        if (!call_) qFatal("The hook %s was never set", name_);
        return call_(std::forward<Args>(args)...);
    }

    bool is_set() const { return static_cast<bool>(call_); }
    const char *name() const { return name_; }

private:
    const char *name_;
    std::function<R(Args...)> call_;
};

namespace hooks {
// The names of the hooks given that no seam set.
template <typename... H> QStringList unset(const H &...hook) {
    QStringList names;
    ((hook.is_set() ? void() : names.append(QString::fromLatin1(hook.name()))), ...);
    return names;
}
} // namespace hooks
