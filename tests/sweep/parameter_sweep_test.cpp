#include "sweep/parameter_sweep.h"

#include <gtest/gtest.h>

#include <atomic>

namespace bromwich {
namespace {

SweepJob InvertJob(const char* program, std::vector<SweepParameter> parameters) {
  SweepJob job;
  job.program = FromUtf8(program);
  job.parameters = std::move(parameters);
  job.transform.WordNumber = 64;
  return job;
}

std::string Csv(const SweepJob& job, std::vector<SweepPointResult> points) {
  std::string csv = SweepCsvHeader(job);
  for (const SweepPointResult& point : points) csv += point.csv;
  return csv;
}

std::string SweepCsv(const SweepJob& job, int threads, SweepShard shard = {}) {
  SweepRun run;
  run.threads = threads;
  run.shard = shard;
  run.csvRows = true;
  return Csv(job, CollectSweep(job, run));
}

// Random draws from a source seeded from the base seed and the point, whatever thread runs it.
const char* const kRandomProgram = "Return (a + Random/1000)/(p+b)\r\nEnd\r\n";

TEST(SweepRun, EightThreadsWriteWhatOneWrites) {
  const SweepJob job = InvertJob(kRandomProgram, {{U"a", {1, 2, 3, 4}}, {U"b", {0.5, 1, 2, 4, 8}}});
  const std::string one = SweepCsv(job, 1);
  EXPECT_TRUE(one.starts_with("a,b,n,t,real,imag,y\n1,0.5,0,0,")) << one.substr(0, 80);
  EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 1 + 20 * 64);
  EXPECT_EQ(SweepCsv(job, 8), one);
  SweepJob reseeded = job;
  reseeded.seed = 2;
  EXPECT_NE(SweepCsv(reseeded, 8), one);
}

TEST(SweepRun, ThreeShardsHoldEveryPointOnce) {
  SweepJob job = InvertJob(kRandomProgram, {{U"a", {1, 2, 3, 4, 5, 6, 7}}, {U"b", {1}}});
  SweepRun run;
  run.threads = 3;
  std::vector<SweepPointResult> joined(7);
  for (std::size_t shard = 0; shard < 3; ++shard) {
    run.shard = {shard, 3};
    for (SweepPointResult& point : CollectSweep(job, run)) {
      EXPECT_EQ(point.index % 3, shard);
      joined[point.index] = std::move(point);
    }
  }
  run.shard = {};
  const std::vector<SweepPointResult> whole = CollectSweep(job, run);
  ASSERT_EQ(whole.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(joined[i].values, whole[i].values);
    EXPECT_EQ(joined[i].y, whole[i].y) << i;
  }
}

TEST(SweepRun, AFailingPointIsReportedAndTheOthersGoOn) {
  const SweepJob job =
      InvertJob("If a > 1.5 Then\r\n  Return q\r\nEnd If\r\nReturn a/(p+1)\r\nEnd\r\n",
                {{U"a", {1, 2, 0.5}}});
  SweepRun run;
  run.threads = 2;
  run.csvRows = true;
  SweepSummary summary;
  const std::vector<SweepPointResult> points = CollectSweep(job, run, &summary);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(summary.failed, 1u);
  EXPECT_FALSE(summary.stopped);
  EXPECT_TRUE(points[0].ok);
  EXPECT_TRUE(points[2].ok);
  EXPECT_FALSE(points[1].ok);
  EXPECT_EQ(points[1].sample, 0);
  EXPECT_EQ(points[1].p.re, 1);  // γ0/T
  EXPECT_NE(points[1].reason.find(U"unknown name 'q'"), Text::npos) << ToUtf8(points[1].reason);
  EXPECT_EQ(points[1].csv, "");
  // The good points are those of a sweep without the failing one.
  EXPECT_EQ(points[2].y,
            CollectSweep(InvertJob("Return a/(p+1)\r\nEnd\r\n", {{U"a", {0.5}}}), run).at(0).y);
}

// A worker reuses the buffers of the points delivered before (once it runs as far ahead as it
// may, here after 16): nothing of a failed point may stay in a good one after it, nor of a good
// one in a failed one.
TEST(SweepRun, APointKeepsNothingOfTheOneBeforeIt) {
  const char* const program =
      "If a > 1.5 Then\r\n  Return q\r\nEnd If\r\nReturn a/(p+1)\r\nEnd\r\n";
  std::vector<double> values;
  for (int k = 0; k < 8; ++k) values.insert(values.end(), {2, 1, 3, 0.5, 1, 2});
  const SweepJob job = InvertJob(program, {{U"a", values}});
  SweepRun run;
  run.csvRows = true;
  std::size_t next = 0;
  RunSweep(job, run, [&](SweepPointResult& point) {
    const SweepPointResult alone =
        CollectSweep(InvertJob(program, {{U"a", {values[next]}}}), run).at(0);
    EXPECT_EQ(point.index, next++);
    EXPECT_EQ(point.ok, alone.ok);
    EXPECT_EQ(point.sample, alone.sample);
    EXPECT_EQ(point.status, alone.status);
    EXPECT_EQ(point.reason, alone.reason);
    EXPECT_EQ(point.y, alone.y);
    EXPECT_EQ(point.csv, alone.csv);
    return true;
  });
  EXPECT_EQ(next, values.size());
}

// A stop ends the sweep after whole points, in order from the first; the run cut short is lost.
TEST(SweepRun, AStopDeliversOnlyWholePointsInOrder) {
  const SweepJob job = InvertJob("For i=1 To 200\r\nx=Sin(p)\r\nNext\r\nReturn a/(p+1)\r\nEnd\r\n",
                                 {{U"a", std::vector<double>(64, 1.0)}});
  std::atomic<bool> stop = false;
  SweepRun run;
  run.threads = 4;
  run.stop = [&stop] { return stop.load(); };
  std::size_t next = 0;
  const SweepSummary summary = RunSweep(job, run, [&](SweepPointResult& point) {
    EXPECT_EQ(point.index, next++);
    EXPECT_TRUE(point.ok);
    EXPECT_EQ(point.y.size(), 64u);
    if (next == 3) stop = true;
    return true;
  });
  EXPECT_TRUE(summary.stopped);
  EXPECT_GE(summary.delivered, 3u);
  EXPECT_LT(summary.delivered, 64u);
  EXPECT_EQ(summary.delivered, next);
}

TEST(SweepRun, AtGivesTheTimesOfEveryPoint) {
  SweepJob job;
  job.program = U"Return 1/(p+a)\r\nEnd\r\n";
  job.parameters = {{U"a", {1, 2}}};
  job.work = SweepWork::At;
  job.times = {1, 2};
  SweepRun run;
  run.csvRows = true;
  const std::vector<SweepPointResult> points = CollectSweep(job, run);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[1].checked[0].f, std::exp(-2.0), 1e-9);
  EXPECT_TRUE(Csv(job, points).starts_with("a,t,f,error,method,status\n1,1,0.3678794411"));
}

// A delivery that ends the sweep, or throws, ends it without waiting for the other points.
TEST(SweepRun, ADeliveryThatEndsOrThrowsLeavesNoWorkerWaiting) {
  const SweepJob job =
      InvertJob("Return a/(p+1)\r\nEnd\r\n", {{U"a", std::vector<double>(200, 1.0)}});
  SweepRun run;
  run.threads = 4;
  const SweepSummary ended =
      RunSweep(job, run, [](SweepPointResult& point) { return point.index < 1; });
  EXPECT_EQ(ended.delivered, 2u);
  EXPECT_TRUE(ended.stopped);
  EXPECT_THROW(RunSweep(job, run,
                        [](SweepPointResult& point) -> bool {
                          if (point.index == 1) throw std::runtime_error("full");
                          return true;
                        }),
               std::runtime_error);
}

}  // namespace
}  // namespace bromwich
