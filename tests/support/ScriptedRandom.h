#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "RandomSource.h"

// A random source that answers from a script and records what it was asked.
struct DrawLog {
    struct Draw {
        int source;  // 0 shared, 1.. the new sources in the order they were made
        std::int64_t lo, hi;
    };
    std::vector<Draw> draws;
    int sourcesMade = 0;
};

class ScriptedRandom final : public RandomSource {
public:
    // `pick`: how to answer when the script is empty: 0 low end, 1 high end.
    ScriptedRandom(DrawLog &log, int id, std::deque<std::int64_t> script = {}, int pick = 0)
        : m_log(log), m_id(id), m_script(std::move(script)), m_pick(pick) {}

    std::int64_t InRange(std::int64_t lo, std::int64_t hi) override
    {
        m_log.draws.push_back({m_id, lo, hi});
        if (m_script.empty())
            return m_pick ? hi : lo;
        const std::int64_t v = m_script.front();
        m_script.pop_front();
        if (v < lo || v > hi)
            throw std::out_of_range("scripted value outside the asked range");
        return v;
    }
    void push(std::int64_t v) { m_script.push_back(v); }

private:
    DrawLog &m_log;
    int m_id;
    std::deque<std::int64_t> m_script;
    int m_pick;
};

// A factory whose new sources answer in turn from the given scripts.
inline RandomFactory ScriptedFactory(DrawLog &log, std::shared_ptr<std::deque<std::deque<std::int64_t>>> scripts, int pick = 0)
{
    return [&log, scripts, pick]() -> std::unique_ptr<RandomSource> {
        std::deque<std::int64_t> script;
        if (!scripts->empty()) {
            script = scripts->front();
            scripts->pop_front();
        }
        return std::make_unique<ScriptedRandom>(log, ++log.sourcesMade, script, pick);
    };
}
