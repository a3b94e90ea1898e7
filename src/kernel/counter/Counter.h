#pragma once

#include "kernel/counter/ICounter.h"

namespace Kernel {

// A float countdown: add the frame delta with Increase, act when it returns true, Reset.
class Counter : public ICounter<float> {
public:
    // An empty counter of `total` (negative: endless).
    explicit Counter(float total = 0);

    float Current() const override { return m_Current; }
    float Remain() const override;
    float Total() const override { return m_Total; }
    void Delay(float extra) override;
    void Exceed() override { m_Current = m_Total; }
    bool Increase(float delta) override;
    void Infinity() override;
    bool IsExceed() const override { return m_Current >= m_Total; }
    bool IsFinity() const override;
    bool IsInfinity() const override;
    bool IsNotExceed() const override { return m_Current < m_Total; }
    bool IsPositiveFinity() const override;
    bool IsZero() const override;
    void Redefine(float total) override;
    void Reset() override { m_Current = 0; }
    void Zero() override;

    // Share filled, 0 to 1 (1 for endless or empty counters).
    float CurrentNormalized() const;
    // Share left, 0 to 1 (0 for endless or empty counters).
    float RemainNormalized() const;

private:
    float m_Current = 0;
    float m_Total = 0;
};

} // namespace Kernel
