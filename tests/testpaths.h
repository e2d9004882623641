#pragma once

// The paths of this build that the tests use: the source and build folders,
// the programs they start and the update test key. They are compiled into one
// small generated file (testpaths.cpp in the build folder), so that every
// test program's own source compiles alike in any clone and the compiler
// cache serves it.

#include <QString>

namespace TestPaths {
QString sourceDir();
QString binaryDir();
// A file the build generates into its "generated" folder (the built-in
// configurations, the stand-in firmware image).
QString generatedFile(const QString &fileName);
// The editor program, as installed into the build folder.
QString editor();
QString controllerSimulator();
QString axeFxSimulator();
// tst_languages runs the translation check on changed copies of the sources.
QString lupdate();
// The private key this build's test update key pair was made with; empty
// when the build carries the maker's key.
QString testSigningKey();
} // namespace TestPaths
