#pragma once
// Access to something the simulated radio's thread works on, from another thread: every access
// goes through the radio's lock.
//
//     radio.state()->vfo[0].frequency = 7074000;   // locked for this statement
//     fillRadio(*radio.state());                     // locked for the call
//     const RadioState before = *radio.state();      // a copy, taken under the lock
//     auto state = radio.state();                    // a handle: each -> locks on its own
//     { auto held = radio.state().lock(); ... }      // locked for the block
//
// A reference taken through it outlives the lock: keep one only while the radio is quiet (no
// frame on its way), or take a copy. Never wait for the radio while holding a lock().

#include <mutex>

namespace qb::sim {

using RadioMutex = std::recursive_mutex;

// The object, locked for as long as this lives.
template<class T>
class Locked
{
public:
    Locked(RadioMutex &mutex, T *object)
        : m_lock(mutex)
        , m_object(object)
    {}

    T *operator->() const { return m_object; }
    T &operator*() const { return *m_object; }
    T *get() const { return m_object; }
    operator T &() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    Locked &operator=(const T &value)
    {
        *m_object = value;
        return *this;
    }

private:
    std::unique_lock<RadioMutex> m_lock;
    T *m_object;
};

// A handle on the object that locks it for each access.
template<class T>
class Shared
{
public:
    Shared(RadioMutex &mutex, T *object)
        : m_mutex(&mutex)
        , m_object(object)
    {}

    Locked<T> operator->() const { return lock(); }
    Locked<T> operator*() const { return lock(); }
    Locked<T> lock() const { return Locked<T>(*m_mutex, m_object); }

private:
    RadioMutex *m_mutex;
    T *m_object;
};

} // namespace qb::sim
