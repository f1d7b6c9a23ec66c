// main.cpp - the entry point of Kestrune: the program on the platform it was built for.
#include "app/Program.h"

int main() {
    std::unique_ptr<kes::plat::Platform> platform = kes::plat::CreatePlatform();
    return kes::app::KestruneMain(*platform);
}
