#pragma once
// An opacity curve over time: keys joined by eased segments with zero slope at every key, holding the
// first value before the first key and the last value after the last. An empty curve is 0 everywhere
// (so a plane that was never faded stays invisible).
#include <utility>
#include <vector>

class FadeCurve {
  public:
    struct Key {
        float time;
        float value;
    };

    FadeCurve() = default;
    // Keys must be in increasing time order.
    explicit FadeCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}
    // From (startTime, startValue) to (endTime, endValue), eased at both ends.
    static FadeCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    static FadeCurve Constant(float value) { return FadeCurve({{0.0f, value}}); }

    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

  private:
    std::vector<Key> keys_;
};
