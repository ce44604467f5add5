/*
 * Checks how the transform document keeps its parameters, source, result and plan consistent. The
 * parameter setters return whether they changed something and, if so, notify the listener, which
 * the fixture turns into a list of changes. A new T, Ganma or N also drops the result and the
 * source, while the window switch leaves both alone. Invert works on the document's own channels
 * and builds a plan when the present one does not fit N.
 */
#include "transform/core/transform_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace bromwich {
namespace {

using Change = DocumentChange;

class NoStatus : public StatusSink {
 public:
  void ShowStatus(TextView) override {}
};

// A document whose notifications are recorded.
class TransformDocumentTest : public ::testing::Test {
 protected:
  TransformDocumentTest() {
    // The listener holds this, so the document must not outlive the fixture; as a member it does
    // not.
    document.SetListener([this](Change change) { changes.push_back(change); });
  }
  // A document holding a shown result of the program's samples.
  void ShowResult() {
    document.SetSource(DataSource::Math);
    document.SetResult(true);
    // The two setters notify as well; without the clear their entries would come before the ones a
    // test expects.
    changes.clear();
  }

  TransformDocument document;
  std::vector<Change> changes;
};

TEST_F(TransformDocumentTest, StartsWithTheWindowsDefaults) {
  EXPECT_EQ(document.Params().WordNumber, 256);
  EXPECT_EQ(document.Params().Tend, 5.0);
  EXPECT_EQ(document.Params().Ganma, 5.0);
  EXPECT_TRUE(document.Params().Haning);
  EXPECT_EQ(document.Source(), DataSource::None);
  EXPECT_FALSE(document.HasSamples());
  EXPECT_FALSE(document.HasResult());
  EXPECT_EQ(document.PlanSize(), 0);
  EXPECT_EQ(document.WordNumberCaption(), U"256");
  EXPECT_EQ(document.TendCaption(), U"5");
  EXPECT_EQ(document.GanmaCaption(), U"5");
  EXPECT_EQ(document.CosinTableCaption(), U"0");
  EXPECT_EQ(document.ResultCaption(), U"Non");
  EXPECT_EQ(document.SourceCaption(), U"Non");
}

// Lets one test body run for both T and Ganma: set passes on the setter's answer, stored reads the
// kept number and caption its text.
struct ParameterSetter {
  const char* name;
  Change change;
  std::function<bool(TransformDocument&, double)> set;
  std::function<double(const TransformDocument&)> stored;
  std::function<Text(const TransformDocument&)> caption;
};

const ParameterSetter kSetters[] = {
    {"T", Change::Tend, [](TransformDocument& d, double v) { return d.SetTend(v); },
     [](const TransformDocument& d) { return d.Params().Tend; },
     [](const TransformDocument& d) { return d.TendCaption(); }},
    {"gamma0", Change::Ganma, [](TransformDocument& d, double v) { return d.SetGanma(v); },
     [](const TransformDocument& d) { return d.Params().Ganma; },
     [](const TransformDocument& d) { return d.GanmaCaption(); }},
};

// T and γ0 keep the value their caption reads back as.
TEST_F(TransformDocumentTest, TendAndGanmaAreStoredAsTheirCaptionsShowThem) {
  // Captions have at most 15 significant digits, and the stored number is the one read back from
  // them. 0.1 + 0.2 is 0.30000000000000004, shows as 0.3 and is stored as 0.3, so the comparison
  // can be exact.
  const struct {
    double value, stored;
    const char32_t* caption;
  } cases[] = {{0.1 + 0.2, 0.3, U"0.3"},
               {1.0 / 3.0, 0.333333333333333, U"0.333333333333333"},
               {2.5, 2.5, U"2.5"},
               {-0.2, -0.2, U"-0.2"},
               {1.0000000000000002e20, 1e20, U"1E+20"},
               {1.5e-7, 1.5e-7, U"1.5E-07"}};
  for (const ParameterSetter& s : kSetters) {
    for (const auto& c : cases) {
      // A new document holds 5, which none of the cases equals, so each set has to return true.
      TransformDocument d;
      EXPECT_TRUE(s.set(d, c.value)) << s.name << " " << c.value;
      EXPECT_EQ(s.stored(d), c.stored) << s.name << " " << c.value;
      EXPECT_EQ(s.caption(d), c.caption) << s.name << " " << c.value;
    }
  }
}

TEST_F(TransformDocumentTest, AChangedParameterResetsTheResultAndTheSource) {
  for (const ParameterSetter& s : kSetters) {
    ShowResult();
    EXPECT_TRUE(s.set(document, 2.5)) << s.name;
    // The order is fixed: the parameter first, then the result and the source it invalidated.
    EXPECT_EQ(changes, (std::vector<Change>{s.change, Change::Result, Change::Source})) << s.name;
    EXPECT_FALSE(document.HasResult());
    EXPECT_EQ(document.Source(), DataSource::None);
    EXPECT_TRUE(document.HasSamples());  // the samples stay, without their source
    EXPECT_EQ(document.ResultCaption(), U"Non");
    s.set(document, 5);  // back to the default for the next setter
  }
  ShowResult();
  EXPECT_TRUE(document.SetWordNumber(512));
  EXPECT_EQ(changes, (std::vector<Change>{Change::WordNumber, Change::Result, Change::Source}));
  EXPECT_EQ(document.WordNumberCaption(), U"512");
  EXPECT_EQ(document.SourceCaption(), U"Non");
}

// A value that shows as the stored one is no change: nothing is reset or notified.
TEST_F(TransformDocumentTest, AnEqualValueChangesNothing) {
  ShowResult();
  for (const ParameterSetter& s : kSetters) {
    EXPECT_FALSE(s.set(document, 5.0)) << s.name;
    EXPECT_FALSE(s.set(document, 5.000000000000001)) << s.name;  // 16th digit: shows as 5
  }
  EXPECT_FALSE(document.SetWordNumber(256));
  EXPECT_FALSE(document.SetHaning(true));
  document.SetSource(DataSource::Math);
  document.SetResult(true);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(document.HasResult());
  EXPECT_EQ(document.Source(), DataSource::Math);

  // NaN shows as "NaN" each time: set twice, it changes once.
  EXPECT_TRUE(document.SetTend(std::nan("")));
  // NaN never equals itself, so comparing the numbers would report a change each time; comparing
  // their captions does not.
  EXPECT_FALSE(document.SetTend(std::nan("")));
  EXPECT_EQ(document.TendCaption(), U"NaN");
}

TEST_F(TransformDocumentTest, HanningAloneKeepsTheResultAndTheSource) {
  ShowResult();
  EXPECT_TRUE(document.SetHaning(false));
  EXPECT_FALSE(document.Params().Haning);
  EXPECT_EQ(changes, std::vector<Change>{Change::Haning});
  EXPECT_TRUE(document.HasResult());
  EXPECT_EQ(document.Source(), DataSource::Math);
}

TEST_F(TransformDocumentTest, SourceAndResultCaptions) {
  const struct {
    DataSource source;
    const char32_t* caption;
  } cases[] = {
      {DataSource::Math, U"Math"}, {DataSource::File, U"File"}, {DataSource::None, U"Non"}};
  // The order of the cases matters. The document starts at None, so None in first place would be
  // no change and leave only two Source entries.
  for (const auto& c : cases) {
    document.SetSource(c.source);
    EXPECT_EQ(document.SourceCaption(), c.caption);
  }
  // The result flag can be set without a source or samples; the document does not insist on them.
  document.SetResult(true);
  EXPECT_EQ(document.ResultCaption(), U"OK");
  EXPECT_EQ(changes,
            (std::vector<Change>{Change::Source, Change::Source, Change::Source, Change::Result}));
}

// The plan is built for the N of the first inversion and again when N changes; the result
// state is the caller's.
TEST_F(TransformDocumentTest, InvertBuildsThePlanForN) {
  NoStatus status;
  // A lone 1 at index 0 inverts to 1/256 at each index. The factor exp(Ganma * n / N) then makes
  // up for the real part of p; at n = 255 this is exp(4.98) / 256, about 0.57.
  document.ChannelValues()[0].Values[0] = 1;
  ASSERT_EQ(document.Invert(status), InverseOutcome::Done);
  EXPECT_EQ(document.PlanSize(), 256);
  EXPECT_EQ(document.CosinTableCaption(), U"256");
  EXPECT_NEAR(document.ChannelValues()[2].Values[255], std::exp(255 * 5.0 / 256) / 256, 1e-15);
  EXPECT_FALSE(document.HasResult());
  ASSERT_EQ(document.Invert(status), InverseOutcome::Done);
  // Two inversions leave one Plan entry, because the second reuses the plan.
  EXPECT_EQ(changes, std::vector<Change>{Change::Plan});

  changes.clear();
  document.SetWordNumber(96);  // no power of two: refused, the plan stays
  EXPECT_EQ(document.Invert(status), InverseOutcome::Refused);
  EXPECT_EQ(document.PlanSize(), 256);
  document.SetWordNumber(4);
  ASSERT_EQ(document.Invert(status), InverseOutcome::Done);
  EXPECT_EQ(document.CosinTableCaption(), U"4");
  // No result or source was set in this test, so a new N has nothing to reset and announces only
  // itself. The refused inversion adds no entry.
  EXPECT_EQ(changes, (std::vector<Change>{Change::WordNumber, Change::WordNumber, Change::Plan}));
}

}  // namespace
}  // namespace bromwich
