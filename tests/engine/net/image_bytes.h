#pragma once
// Picture files made in memory for the tests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nettest {

/// The 2x2 RGBA pixels the test server's icon holds: red, green / blue, half-transparent white.
const std::vector<uint8_t>& iconPixels();

std::string encodePng(int width, int height, const std::vector<uint8_t>& rgba);
std::string encodeJpeg(int width, int height, const std::vector<uint8_t>& rgba);
/// A well-formed PNG header claiming `width` x `height`, whose pixel stream inflates to
/// `inflatedBytes` zero bytes whatever the size claims.
std::string inflatingPng(int width, int height, size_t inflatedBytes);

/// A 4096x4096 PNG of transparent black: its 64 MiB of rows deflate to about 65 KB. Built once.
const std::string& hugePng();

}  // namespace nettest
