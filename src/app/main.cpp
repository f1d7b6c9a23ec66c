// main.cpp - the entry point of Kestrune: the program on the platform it was built for.
#include "app/Program.h"

int main(int argc, char** argv) {
    int status = 0;
    std::unique_ptr<kes::plat::Platform> platform = kes::plat::CreatePlatform(argc, argv, status);
    if (!platform) return status;
    return kes::app::KestruneMain(*platform);
}
