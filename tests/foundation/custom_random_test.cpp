#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "foundation/CustomRandom.h"
#include "platform/core/Clock.h"

namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr std::uint32_t kMaxR = 0x7FFFFFFFu;

struct State {
  int x, y, z, w;
  bool operator==(const State&) const = default;
};

std::ostream& operator<<(std::ostream& os, const State& s) {
  return os << "{" << s.x << ", " << s.y << ", " << s.z << ", " << s.w << "}";
}

State StateOf(const CustomRandom& random) {
  State s{};
  random.GetInternalState(s.x, s.y, s.z, s.w);
  return s;
}

// The words every seed shares: y, z and w.
constexpr int kSeedY = 842502087;   // 0x32378FC7
constexpr int kSeedZ = -715159705;  // 0xD55F8767
constexpr int kSeedW = 273326509;   // 0x104AA1AD

// A generator whose next step yields exactly r (below 2^31). With x = 0 the step's new word is
// w ^ (w >> 19), and that map undoes itself: a second shift by 19 runs off the 32-bit word.
class Primed {
 public:
  explicit Primed(std::uint32_t r) : r_(r), random_(0) {
    random_.SetInternalState(0, 0, 0, static_cast<int>(r ^ (r >> 19u)));
    before_ = StateOf(random_);
  }
  CustomRandom& operator*() { return random_; }
  CustomRandom* operator->() { return &random_; }
  // Whether exactly one step was taken (the words shifted down and r came in), or none.
  bool Stepped() const { return StateOf(random_) == State{0, 0, before_.w, static_cast<int>(r_)}; }
  bool Untouched() const { return StateOf(random_) == before_; }

 private:
  std::uint32_t r_;
  CustomRandom random_;
  State before_{};
};

}  // namespace

TEST(CustomRandomTest, SeedMultipliesIntoXAndFixesTheOtherWords) {
  // x = seed * 0xD523648A mod 2^32, read as a signed word.
  struct Case {
    int seed;
    int x;
  } cases[] = {
      {0, 0},
      {1, -719100790},       // 0xD523648A
      {7, -738738234},       // 7 * 0xD523648A = 0x5'D3F7BFC6
      {-1, 719100790},       // 2^32 - 0xD523648A = 0x2ADC9B76
      {kIntMin, 0},          // the multiplier is even, so times 2^31 it wraps to 0
      {kIntMax, 719100790},  // (2^31 - 1) * m = 2^31 * m - m = -m (mod 2^32), m even
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StateOf(CustomRandom(c.seed)), (State{c.x, kSeedY, kSeedZ, kSeedW})) << c.seed;
    CustomRandom reseeded(12345);
    reseeded.GetInt(0, 100);
    reseeded.SetSeed(c.seed);
    EXPECT_EQ(StateOf(reseeded), (State{c.x, kSeedY, kSeedZ, kSeedW})) << c.seed;
  }
}

TEST(CustomRandomTest, SeedOneFollowsTheXorshiftStepsWorkedByHand) {
  // Seed 1: x = D523648A, y = 32378FC7, z = D55F8767, w = 104AA1AD.
  // Step 1: x << 11 = 1B245000, t = D523648A ^ 1B245000 = CE07348A, t >> 8 = 00CE0734, w >> 19 = 209;
  //         new w = CE07348A ^ 00CE0734 ^ 104AA1AD ^ 209 = DE83901A, r = 5E83901A = 1585680410;
  //         GetInt(0, 100) = trunc(1585680410 * 100 / 2^31) = trunc(73.84) = 73.
  // Step 2: x = 32378FC7, x << 11 = BC7E3800, t = 8E49B7C7, t >> 8 = 008E49B7, w = DE83901A, w >> 19 = 1BD0;
  //         new w = 504475BA, r = 1346663866; trunc(62.71) = 62.
  // Step 3: x = D55F8767, x << 11 = FC3B3800, t = 2964BF67, t >> 8 = 002964BF, w = 504475BA, w >> 19 = A08;
  //         new w = 7909A46A, r = 2030675050; trunc(94.56) = 94.
  CustomRandom random(1);
  EXPECT_EQ(random.GetInt(0, 100), 73);
  EXPECT_EQ(StateOf(random), (State{kSeedY, kSeedZ, kSeedW, -561803238}));  // w = DE83901A
  EXPECT_EQ(random.GetInt(0, 100), 62);
  EXPECT_EQ(random.GetInt(0, 100), 94);
  EXPECT_EQ(StateOf(random), (State{kSeedW, -561803238, 1346663866, 2030675050}));
}

TEST(CustomRandomTest, SeedZeroStillProducesANonZeroSequence) {
  // x = 0 makes t = 0, so the first new word is 104AA1AD ^ 209 = 104AA3A4.
  // Then x = 32378FC7 gives t = 8E49B7C7 as above: 8E49B7C7 ^ 008E49B7 ^ 104AA3A4 ^ 209 = 9E8D5FDD.
  CustomRandom random(0);
  EXPECT_EQ(random.GetInt(kIntMax), 273327011);  // trunc(273327012 * (2^31 - 1) / 2^31)
  EXPECT_EQ(random.GetInt(kIntMax), 512581596);  // r = 1E8D5FDD = 512581597
  EXPECT_EQ(StateOf(random), (State{kSeedZ, kSeedW, 273327012, -1634902051}));
}

TEST(CustomRandomTest, EqualSeedsAndCopiedStatesGiveEqualSequences) {
  const auto draws = [](CustomRandom& random) {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(random.GetInt(-1000, 1000));
      out.push_back(random.GetFloat(i % 2 == 0));
      out.push_back(random.GetFloat(-3.0f, 8.5f, i % 3 == 0));
      const int weights[] = {1, 0, 4, i};
      out.push_back(random.GetRandomIndex(weights));
      out.push_back(random.GetInt(97));
    }
    return out;
  };
  CustomRandom a(7);
  CustomRandom b(7);
  EXPECT_EQ(draws(a), draws(b));

  State s = StateOf(a);
  CustomRandom c(99);
  c.SetInternalState(s.x, s.y, s.z, s.w);
  EXPECT_EQ(StateOf(c), s);
  EXPECT_EQ(draws(a), draws(c));

  CustomRandom other(8);
  CustomRandom seven(7);
  EXPECT_NE(draws(other), draws(seven));
}

TEST(CustomRandomTest, ParameterlessConstructorSeedsFromTheTickCount) {
  for (const std::int32_t ticks : {123456, -5, kIntMin}) {
    platform::SystemClock::SetTickCountForTests(ticks);
    const CustomRandom fromTicks;
    EXPECT_EQ(StateOf(fromTicks), StateOf(CustomRandom(ticks))) << ticks;
  }
  platform::SystemClock::SetTickCountForTests(std::nullopt);
}

TEST(CustomRandomTest, GetIntScalesRIntoTheHalfOpenRange) {
  struct Case {
    int min, max;
    std::uint32_t r;
    int expected;
  } cases[] = {
      {0, 9, 0, 0},
      {0, 9, 1u << 30, 4},  // trunc(4.5)
      {0, 9, kMaxR, 8},     // never 9
      {-5, 5, 0, -5},
      {-5, 5, kMaxR, 4},
      {0, kIntMax, kMaxR, kIntMax - 1},
      {kIntMin, -1, kMaxR, -2},  // range kIntMax, offset kIntMax - 1
      // max - min wraps to a positive range: max - min = 1, and min + 0 = min.
      {kIntMax, kIntMin, kMaxR, kIntMax},
      // 1e9 - (-2e9) wraps: range = -3e9 + 2^32 = 1294967296, offset 1294967295, and 1e9 + offset wraps too.
      {1000000000, -2000000000, kMaxR, -2000000001},
  };
  for (const auto& c : cases) {
    Primed random(c.r);
    EXPECT_EQ(random->GetInt(c.min, c.max), c.expected) << c.min << ".." << c.max << " r=" << c.r;
    EXPECT_TRUE(random.Stepped()) << c.min << ".." << c.max;
  }
}

TEST(CustomRandomTest, GetIntOfAnEmptyRangeReturnsMinWithoutAStep) {
  struct Case {
    int min, max;
  } cases[] = {
      {5, 5},       {5, 3}, {kIntMin, kIntMax},  // max - min wraps to -1
      {0, kIntMin},                              // max - min wraps to kIntMin
      {kIntMin, 0},                              // 0 - kIntMin wraps to kIntMin as well
  };
  for (const auto& c : cases) {
    Primed random(kMaxR);
    EXPECT_EQ(random->GetInt(c.min, c.max), c.min) << c.min << ".." << c.max;
    EXPECT_TRUE(random.Untouched()) << c.min << ".." << c.max;
  }
}

TEST(CustomRandomTest, GetIntOfMaxTruncatesTowardZero) {
  struct Case {
    int max;
    std::uint32_t r;
    int expected;
  } cases[] = {
      {10, 1u << 30, 5}, {10, kMaxR, 9},
      {-10, kMaxR, -9},  // -9.99...: toward zero, not down to -10
      {-10, 0, 0},       {kIntMin, kMaxR, kIntMin + 1},
      {0, kMaxR, 0},
  };
  for (const auto& c : cases) {
    Primed random(c.r);
    EXPECT_EQ(random->GetInt(c.max), c.expected) << c.max << " r=" << c.r;
    EXPECT_TRUE(random.Stepped());
  }
}

TEST(CustomRandomTest, GetFloatOfTheUnitIntervalRoundsTheDoubleToFloat) {
  struct Case {
    bool includeOne;
    std::uint32_t r;
    float expected;
  } cases[] = {
      {false, 0, 0.0f},
      {false, 1u << 30, 0.5f},
      // The float below 1 is 1 - 2^-24; the double r / 2^31 rounds up to 1 from r = 2^31 - 2^6 (a tie, to
      // even) onwards, so the "excluded" 1 comes out.
      {false, kMaxR, 1.0f},
      {false, 2147483584u, 1.0f},
      {false, 2147483583u, 0.99999994f},
      {true, 0, 0.0f},
      {true, kMaxR, 1.0f},
      // Forming r / (2^31 - 1) in float instead would give 0.014465475.
      {true, 31064373u, 0.014465476386249065f},
  };
  for (const auto& c : cases) {
    Primed random(c.r);
    EXPECT_EQ(random->GetFloat(c.includeOne), c.expected) << c.includeOne << " r=" << c.r;
    EXPECT_TRUE(random.Stepped());
  }
}

TEST(CustomRandomTest, GetFloatOfARangeTakesTheSpanAndSumInFloat) {
  struct Case {
    float min, max;
    bool includeMax;
    std::uint32_t r;
    float expected;
  } cases[] = {
      {-1.0f, 1.0f, false, 1u << 30, 0.0f},
      {-1.0f, 1.0f, true, kMaxR, 1.0f},
      {0.0f, 1.0f, false, 2147483584u, 1.0f},  // rounding to float reaches the excluded max
      // 0.7f - 0.1f in float is 0.59999996; the same span in double would give 0.58487815.
      {0.1f, 0.7f, false, 1735446439u, 0.5848780870437622f},
      // Adding min in double before rounding would give 0.40653402 and 1000.24908.
      {0.1f, 0.7f, false, 1097127993u, 0.40653398633003235f},
      {1000.0f, 1000.5f, false, 1069678619u, 1000.2490234375f},
  };
  for (const auto& c : cases) {
    Primed random(c.r);
    EXPECT_EQ(random->GetFloat(c.min, c.max, c.includeMax), c.expected)
        << c.min << ".." << c.max << " r=" << c.r;
    EXPECT_TRUE(random.Stepped());
  }
}

TEST(CustomRandomTest, GetFloatOfAnEmptyRangeReturnsMinWithoutAStep) {
  struct Case {
    float min, max;
    bool includeMax;
  } cases[] = {{2.0f, 2.0f, true}, {2.0f, 2.0f, false}, {3.0f, -1.5f, false}};
  for (const auto& c : cases) {
    Primed random(kMaxR);
    EXPECT_EQ(random->GetFloat(c.min, c.max, c.includeMax), c.min) << c.min << ".." << c.max;
    EXPECT_TRUE(random.Untouched());
  }
}

TEST(CustomRandomTest, GetRandomIndexWalksTheWeights) {
  // v = GetInt(0, sum) = trunc(r / 2^31 * sum); with a sum of 0 or less there is no step.
  struct Case {
    std::vector<int> weights;
    std::optional<std::uint32_t> r;  // none: no step is expected
    int expected;
  } cases[] = {
      {{}, std::nullopt, 0},
      {{0, 0}, std::nullopt, 0},
      {{1, 3}, 0u, 0},              // v = 0
      {{1, 3}, (1u << 29) - 1, 0},  // v = 0
      {{1, 3}, 1u << 29, 1},        // v = 1
      {{1, 3}, kMaxR, 1},           // v = 3
      {{2, 0, 2}, 1u << 30, 2},     // v = 2 passes the first weight and the zero one
      {{0, 5, 0}, kMaxR, 1},        // zero weights are never chosen
      {{0, 5, 0}, 0u, 1},
      // Weights are not checked. A sum of 0 lets v = 0 pass every weight, and the walk ends at 0.
      {{-1, 1}, std::nullopt, 0},
      // The sum wraps to -2: no step, v = 0, and the first weight takes it.
      {{kIntMax, kIntMax}, std::nullopt, 0},
      // The sum is kIntMin + 1: no step; 0 - kIntMin wraps to kIntMin, which is below 1.
      {{kIntMin, 1}, std::nullopt, 1},
  };
  for (const auto& c : cases) {
    Primed random(c.r.value_or(kMaxR));
    EXPECT_EQ(random->GetRandomIndex(c.weights), c.expected) << ::testing::PrintToString(c.weights);
    EXPECT_TRUE(c.r ? random.Stepped() : random.Untouched()) << ::testing::PrintToString(c.weights);
  }
}
