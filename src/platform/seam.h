#pragma once
// A seam is a platform service reached through an interface, so that tests can
// put a scripted stand-in where the program uses the real one.
//
//   platform::Seam<Dialogs>::get()     the installed implementation, else the real one
//   platform::ScopedSeam<Dialogs> s(&fake);   installs `fake` until `s` goes away
//
// Every interface T provides `static T& real();`.
#include <utility>

namespace kv::platform {

template <class T>
class Seam {
public:
    static T& get() { return current_ ? *current_ : T::real(); }
    static T* install(T* impl) { return std::exchange(current_, impl); }
    static bool replaced() { return current_ != nullptr; }

private:
    inline static T* current_ = nullptr;
};

template <class T>
class ScopedSeam {
public:
    explicit ScopedSeam(T* impl) : previous_(Seam<T>::install(impl)) {}
    ~ScopedSeam() { Seam<T>::install(previous_); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    T* previous_;
};

}  // namespace kv::platform
