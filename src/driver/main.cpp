#include <cstdio>

#include "driver/driver.h"

int main(int argc, char** argv) { return RunKestrel(argc, argv, stdout, stderr); }
