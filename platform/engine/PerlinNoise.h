#pragma once
// Engine::Mathf::PerlinNoise: smooth 2D gradient noise (classic Perlin noise over a fixed
// permutation), scaled into about [0, 1] and repeating every 256 units. Pure: the same
// point always gives the same value, so runs repeat.

namespace Engine::Mathf {

float PerlinNoise(float x, float y);

}  // namespace Engine::Mathf
