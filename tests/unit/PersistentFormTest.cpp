// PersistentFormTest.cpp - probe
#include <gtest/gtest.h>
#include <iostream>
#include "SimProgram.h"
using namespace kes;
using namespace kes::test;
TEST(PersistProbe, Dump) {
    sim::SimSystem sys;
    { SimProgram p(sys); p.End(); }
    std::cout << *sys.files.Get(kIni) << "----\n";
    for (auto& b : sys.boxes) std::cout << b.caption << ": " << b.text << "\n";
}
