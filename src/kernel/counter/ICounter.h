#pragma once

namespace Kernel {

// An accumulator that fills from 0 toward a total, of value type T.
template <class T> class ICounter {
public:
    virtual ~ICounter() = default;
    // Amount accumulated.
    virtual T Current() const = 0;
    // What is left to the total (0 for endless or empty counters).
    virtual T Remain() const = 0;
    // The capacity; positive infinity for an endless counter.
    virtual T Total() const = 0;
    // Raises the total by `extra` when it is positive.
    virtual void Delay(T extra) = 0;
    // Fills the counter to its total.
    virtual void Exceed() = 0;
    // Adds `delta`; true (and clamped to the total) once full.
    virtual bool Increase(T delta) = 0;
    // Empties it and makes it endless.
    virtual void Infinity() = 0;
    // Full.
    virtual bool IsExceed() const = 0;
    // Finite total.
    virtual bool IsFinity() const = 0;
    // Endless.
    virtual bool IsInfinity() const = 0;
    // Not full yet.
    virtual bool IsNotExceed() const = 0;
    // Total above 0 and finite.
    virtual bool IsPositiveFinity() const = 0;
    // Total within the tolerance of 0.
    virtual bool IsZero() const = 0;
    // Empties it with a new total (negative: endless).
    virtual void Redefine(T total) = 0;
    // Empties it.
    virtual void Reset() = 0;
    // Empties it and sets the total to 0.
    virtual void Zero() = 0;
};

} // namespace Kernel
