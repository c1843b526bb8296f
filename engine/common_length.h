#pragma once

#include "engine/tuning.h"
#include "engine/uniform_stretches.h"

#include <algorithm>
#include <cstring>

// How far two positions of two files stay equal, forward or backward: how a
// gram hit is followed to its run. Runs can be as long as the files, and in
// content such as zero-filled stretches one is followed on every diagonal of
// the window: past a few elements, they are compared in blocks, and where
// both sides stand in a long stretch of one repeated element, the shorter
// stretch is passed at once.
template<typename T> class CCommonLength
{
public:
    CCommonLength(const T* first, const T* second, const CUniformStretches<T>& stretches,
                  const Tuning& tuning)
        : e1_(first), e2_(second), stretches_(stretches), scalarLead_(tuning.scalarLead)
    {
    }

    // How many elements from a and b onward the files have in common, at most max.
    int Forward(int a, int b, int max) const
    {
        const T* p = e1_ + a;
        const T* q = e2_ + b;
        int n = 0;
        while (n < max && n < scalarLead_ && p[n] == q[n])
            ++n;
        if (n < scalarLead_)
            return n;
        for (;;) {
            if (n < max && p[n] == q[n]) {
                const UNIFORM* u1 = stretches_.LongAt1(a + n);
                const UNIFORM* u2 = u1 ? stretches_.LongAt2(b + n) : nullptr;
                if (u2)
                    n += std::min({u1->end - (a + n), u2->end - (b + n), max - n});
            }
            if (n + kBlock > max || std::memcmp(p + n, q + n, kBlock * sizeof(T)) != 0)
                break;
            n += kBlock;
        }
        while (n < max && p[n] == q[n])
            ++n;
        return n;
    }

    // How many elements just before a and b the files have in common, at most max.
    int Backward(int a, int b, int max) const
    {
        const T* p = e1_ + a;
        const T* q = e2_ + b;
        int n = 0;
        while (n < max && n < scalarLead_ && p[-n - 1] == q[-n - 1])
            ++n;
        if (n < scalarLead_)
            return n;
        for (;;) {
            if (n < max && p[-n - 1] == q[-n - 1]) {
                const UNIFORM* u1 = stretches_.LongAt1(a - n - 1);
                const UNIFORM* u2 = u1 ? stretches_.LongAt2(b - n - 1) : nullptr;
                if (u2)
                    n += std::min({a - n - u1->start, b - n - u2->start, max - n});
            }
            if (n + kBlock > max ||
                std::memcmp(p - n - kBlock, q - n - kBlock, kBlock * sizeof(T)) != 0)
                break;
            n += kBlock;
        }
        while (n < max && p[-n - 1] == q[-n - 1])
            ++n;
        return n;
    }

private:
    static constexpr int kBlock = 256 / static_cast<int>(sizeof(T));

    const T* e1_;
    const T* e2_;
    const CUniformStretches<T>& stretches_;
    int scalarLead_;
};
