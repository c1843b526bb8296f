#pragma once

#include <csignal>

// Ctrl-C during a comparison in the report mode: the first one asks the
// comparison to stop, as the window's Stop button does, so that a comparison
// that would take too long still ends with a (preliminary) report; a second
// one ends the program at once, as Ctrl-C always does. Watching starts with
// Arm and ends with Disarm or the destructor, which put back what SIGINT did
// before. Where SIGINT was ignored (a program started in the background by a
// shell without job control), it stays ignored.
class CInterruptWatch
{
public:
    CInterruptWatch() = default;
    ~CInterruptWatch();
    CInterruptWatch(const CInterruptWatch&) = delete;
    CInterruptWatch& operator=(const CInterruptWatch&) = delete;

    void Arm();
    void Disarm();
    // A Ctrl-C came while the watch was armed.
    bool Interrupted() const;

private:
    static void OnInterrupt(int signalNumber);

    bool armed_ = false;
    struct sigaction before_ = {};
};
