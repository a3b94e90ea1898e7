#pragma once

#include <cstddef>
#include <cstdint>

// One function per fuzzed reader: takes any bytes, must never crash, leak or hit undefined
// behaviour. The libFuzzer harnesses call them, and the test suite replays every input that
// once failed (fuzz/regressions/<harness>/).
namespace QuarnFuzz {

int FuzzAnimator(const uint8_t* data, size_t size);
int FuzzBuildInfo(const uint8_t* data, size_t size);
int FuzzCommandLine(const uint8_t* data, size_t size);
int FuzzCookedMesh(const uint8_t* data, size_t size);
int FuzzCookedTree(const uint8_t* data, size_t size);
int FuzzDataTableBinary(const uint8_t* data, size_t size);
int FuzzDataTableConverter(const uint8_t* data, size_t size);
int FuzzDataTableText(const uint8_t* data, size_t size);
int FuzzDictionary(const uint8_t* data, size_t size);
int FuzzInputScript(const uint8_t* data, size_t size);
int FuzzLayout(const uint8_t* data, size_t size);
int FuzzMaterial(const uint8_t* data, size_t size);
int FuzzMesh(const uint8_t* data, size_t size);
int FuzzObj(const uint8_t* data, size_t size);
int FuzzObjectTree(const uint8_t* data, size_t size);
int FuzzOggVorbis(const uint8_t* data, size_t size);
int FuzzPack(const uint8_t* data, size_t size);
int FuzzPng(const uint8_t* data, size_t size);
int FuzzSave(const uint8_t* data, size_t size);
int FuzzSettings(const uint8_t* data, size_t size);

} // namespace QuarnFuzz
