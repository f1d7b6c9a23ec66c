// Conformance.h - what every backend must do, as one table of cases run on each of them.
//
// A case sees the backend only through plat::Platform, plus a Host for what the interface has
// no word for: time passing, and a folder to put files in. Each runner (sim in the unit tests,
// Win32 under Wine, Linux under Xvfb) supplies the Host and a Reporter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kes::conformance {

class Host {
public:
    virtual ~Host() = default;
    virtual int64_t NowMs() = 0;
    // Lets this much time pass without taking any message (sim: its clock moves on).
    virtual void Sleep(int ms) = 0;
    // An empty folder of this run, its name ending in the system's separator; "" when the
    // backend has no folders to offer.
    virtual std::string ScratchFolder() = 0;
    virtual bool MakeFolder(const std::string& path) = 0;
    virtual bool SetReadOnly(const std::string& path, bool on) = 0;
    // The names in a folder; nullopt when this backend cannot list one.
    virtual std::optional<std::vector<std::string>> List(const std::string& folder) = 0;
    // The user presses this combination and lets go; false when the runner has no keyboard.
    virtual bool PressHotKey(plat::Modifiers modifiers, uint8_t key) = 0;
};

class Reporter {
public:
    virtual ~Reporter() = default;
    virtual void Fail(const std::string& what, const char* file, int line) = 0;
    // The case cannot run on this backend; the runner says why.
    virtual void Skip(const std::string& reason) = 0;
};

struct Case {
    const char* name;
    void (*run)(plat::Platform&, Host&, Reporter&);
};

const std::vector<Case>& Cases();

// Runs the cases with one line per case on stdout and a summary line headed `table`; the
// number of cases that failed.
int RunCases(const char* table, const std::vector<Case>& cases, plat::Platform& p, Host& host);

// The table above under the heading "conformance".
int RunAll(plat::Platform& p, Host& host);

// The program's loop in small: take, (let the caller look at it in `seen`), dispatch; until
// `done` or `ms` have passed.
template <class Done>
bool PumpUntil(plat::Platform& p, Host& host, int ms, Done done, std::vector<plat::Message>* seen = nullptr) {
    const int64_t end = host.NowMs() + ms;
    for (;;) {
        plat::Message m;
        while (p.PeekMessage(m)) {
            if (seen) seen->push_back(m);
            p.DispatchMessage(m);
            if (done()) return true;
        }
        if (done()) return true;
        const int64_t left = end - host.NowMs();
        if (left <= 0) return false;
        host.Sleep(int(left < 5 ? left : 5));
    }
}

inline void Pump(plat::Platform& p, Host& host, int ms) {
    PumpUntil(p, host, ms, [] { return false; });
}

}  // namespace kes::conformance

#define KES_EXPECT(r, cond) \
    do {                    \
        if (!(cond)) (r).Fail(#cond, __FILE__, __LINE__); \
    } while (0)
