/*
 * Times single steps of a manually advanced frame loop under two loads: a thousand tweens, and a
 * hundred animators sharing one controller and one target. Each benchmark builds its world before
 * the timing loop, so the figures cover the step itself and, for the animators, the triggers set
 * now and then. The loop is declared first because the tween manager and the animator system are
 * built on it, and so it also outlives them.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Tween/TweenManager.h"

using Engine::Loop::FrameLoop;
using Engine::Loop::ScopedCurrentLoop;

namespace {

// One frame with 1,000 running tweens: 800 plain float tweens and 20
// sequences of ten legs, looping forever so none ends during the run.
void BM_FrameWith1000Tweens(benchmark::State& state) {
    FrameLoop loop(true);
    ScopedCurrentLoop current(loop);
    Engine::Tween::TweenManager tweens(loop);
    // Sized once and never grown, because the lambdas below keep raw pointers into its storage.
    std::vector<float> values(1000, 0.0F);
    for (int i = 0; i < 800; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        // The last argument spreads from 1.0 to 7.0 (i = 9 gives 3.0), so the tweens do not all
        // turn round in the same frame.
        tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0F, 1.0F + static_cast<float>(i % 7))
            .SetEase(Engine::Tween::Ease::OutBack)
            .SetLoops(-1, Engine::Tween::LoopType::Yoyo);
    }
    for (int s = 0; s < 20; ++s) {
        auto seq = tweens.CreateSequence();
        for (int leg = 0; leg < 10; ++leg) {
            // No two legs share a slot: sequence 3, leg 4 writes values[834], and the last leg
            // writes values[999].
            float* v = &values[static_cast<std::size_t>(800 + s * 10 + leg)];
            seq.Append(tweens.FromTo([v](float x) { *v = x; }, 0.0F, 1.0F, 0.3F));
        }
        seq.SetLoops(-1);
    }
    for (auto _ : state) {
        loop.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_FrameWith1000Tweens)->Unit(benchmark::kMicrosecond);

class NullTarget : public Engine::Animation::IAnimatable {
public:
    void SetFloat(const std::string&, const std::string&, float v) override { sink += v; }
    void SetVector(const std::string&, const std::string&, const Engine::Tween::Vector3& v, int) override {
        sink += v.X;
    }
    void SetColor(const std::string&, const std::string&, const Engine::Render::Color& c) override { sink += c.R; }
    void SetSprite(const std::string&, const std::string& s) override { sink += static_cast<float>(s.size()); }
    void SetActive(const std::string&, bool a) override { sink += a ? 1.0F : 0.0F; }
    float sink = 0.0F;
};

// One frame with 100 animators of the sample controller, blinking now and then.
void BM_FrameWith100Animators(benchmark::State& state) {
    FrameLoop loop(true);
    Engine::Animation::AnimatorSystem system(loop);
    Engine::Animation::AnimationLibrary library;
    auto controller = library.Controller("test/blink");
    auto target = std::make_shared<NullTarget>();
    std::vector<std::shared_ptr<Engine::Animation::Animator>> animators;
    for (int i = 0; i < 100; ++i) {
        animators.push_back(system.Create(controller, target));
        if (i % 2 == 0) animators.back()->SetFloat("glow", 1.0F);
    }
    int frame = 0;
    for (auto _ : state) {
        // Each 30th frame triggers a third of the animators, and the third rotates: frame 30
        // starts at index 1, frame 60 at 2, frame 90 at 0.
        if (++frame % 30 == 0) {
            for (std::size_t i = static_cast<std::size_t>(frame / 30 % 3); i < animators.size(); i += 3) {
                animators[i]->SetTrigger("blink");
            }
        }
        loop.Step(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(target->sink);
}
BENCHMARK(BM_FrameWith100Animators)->Unit(benchmark::kMicrosecond);

}  // namespace
