#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>

// Whole numbers drawn uniformly from an inclusive range.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::int64_t InRange(std::int64_t lo, std::int64_t hi) = 0;
};

// The production source: a Mersenne twister seeded from the system's entropy.
class SystemRandom final : public RandomSource {
public:
    SystemRandom() : m_engine(std::random_device{}()) {}
    std::int64_t InRange(std::int64_t lo, std::int64_t hi) override
    {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(m_engine);
    }

private:
    std::mt19937_64 m_engine;
};

using RandomFactory = std::function<std::unique_ptr<RandomSource>()>;

inline RandomFactory SystemRandomFactory()
{
    return [] { return std::make_unique<SystemRandom>(); };
}
