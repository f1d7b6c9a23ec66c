// ConformanceTest.cpp - the backend conformance cases on the simulated platform, one test each.
#include <gtest/gtest.h>

#include "Conformance.h"
#include "platform/sim/SimSystem.h"

namespace kes::conformance {
namespace {

// Time is the simulated clock; files live in the simulated file system, which holds paths as
// plain strings and has no folders to list.
class SimHost final : public Host {
public:
    explicit SimHost(sim::SimSystem& sys) : sys_(sys) {}
    int64_t NowMs() override { return sys_.Now(); }
    void Sleep(int ms) override { sys_.Advance(ms); }
    std::string ScratchFolder() override { return "C:\\scratch\\"; }
    bool MakeFolder(const std::string&) override { return true; }
    bool SetReadOnly(const std::string& path, bool on) override {
        sys_.files.SetReadOnly(path, on);
        return true;
    }
    std::optional<std::vector<std::string>> List(const std::string&) override { return std::nullopt; }
    bool PressHotKey(plat::Modifiers modifiers, uint8_t key) override {
        sys_.PressHotKey(modifiers, key);
        return true;
    }

private:
    sim::SimSystem& sys_;
};

class GTestReporter final : public Reporter {
public:
    void Fail(const std::string& what, const char* file, int line) override {
        ADD_FAILURE_AT(file, line) << what;
    }
    void Skip(const std::string& reason) override { skipped = reason; }
    std::optional<std::string> skipped;
};

}  // namespace

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

namespace {

class Conformance : public testing::TestWithParam<Case> {};

TEST_P(Conformance, Holds) {
    sim::SimSystem sys;
    auto proc = sys.NewProcess();
    SimHost host(sys);
    GTestReporter r;
    GetParam().run(*proc, host, r);
    if (r.skipped) GTEST_SKIP() << *r.skipped;
}

INSTANTIATE_TEST_SUITE_P(Sim, Conformance, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kes::conformance
