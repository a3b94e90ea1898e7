/*
 * Accumulates an amount toward a total, where an infinite total means endless. The share and
 * remainder queries go through IsPositiveFinity, so zero and endless totals get fixed answers
 * instead of a division by them.
 */
#include "kernel/counter/Counter.h"

#include "kernel/utils/FloatExtension.h"

#include <algorithm>
#include <limits>

namespace Kernel {

namespace {
constexpr float POSITIVE_INFINITY = std::numeric_limits<float>::infinity();
}

Counter::Counter(float total) {
    Redefine(total);
}

void Counter::Redefine(float total) {
    m_Current = 0;
    m_Total = total < 0 ? POSITIVE_INFINITY : total;
}

bool Counter::Increase(float delta) {
    m_Current += delta;
    if (m_Current >= m_Total) {
        // The overshoot is dropped, not carried over: 0.9 plus 0.3 against a total of 1 leaves 1.
        m_Current = m_Total;
        return true;
    }
    return false;
}

void Counter::Zero() {
    m_Current = 0;
    m_Total = 0;
}

void Counter::Infinity() {
    m_Current = 0;
    m_Total = POSITIVE_INFINITY;
}

// Raising the total can make a full counter unfilled again; an endless one stays endless.
void Counter::Delay(float extra) {
    if (extra > 0) {
        m_Total += extra;
    }
}

bool Counter::IsFinity() const {
    return m_Total < POSITIVE_INFINITY;
}
bool Counter::IsInfinity() const {
    return m_Total == POSITIVE_INFINITY;
}
bool Counter::IsPositiveFinity() const {
    return 0 < m_Total && m_Total < POSITIVE_INFINITY;
}
bool Counter::IsZero() const {
    return FloatExtension::IsZero(m_Total);
}

// Subtracting from an endless total would give infinity, hence the fixed 0.
float Counter::Remain() const {
    return IsPositiveFinity() ? std::max(0.0f, m_Total - m_Current) : 0.0f;
}

float Counter::CurrentNormalized() const {
    return IsPositiveFinity() ? std::min(m_Total, m_Current) / m_Total : 1.0f;
}

float Counter::RemainNormalized() const {
    return IsPositiveFinity() ? Remain() / m_Total : 0.0f;
}

} // namespace Kernel
