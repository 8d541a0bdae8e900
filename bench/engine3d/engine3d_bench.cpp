// Lit, textured triangles per second at 800x600 on the software device: a
// grid of cubes (12 triangles each, half of them facing away) under a point
// and a directional light, one texture, bilinear filtering.
#include <benchmark/benchmark.h>

#include "Math3D.h"
#include "cube_scene.h"

namespace
{

void litTexturedCubes(benchmark::State& state)
{
    const int nSide = static_cast<int>(state.range(0));
    CubeScene scene;
    if (!scene.open(800, 600)) {
        state.SkipWithError("no device");
        return;
    }
    ITexture* pTexture = scene.addTexture(quadrantTexture(), 64);
    IMaterial* pMaterial = scene.addMaterial({1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0});
    const float fStep = 5.0f / static_cast<float>(nSide);
    for (int y = 0; y < nSide; ++y) {
        for (int x = 0; x < nSide; ++x) {
            D3DMATRIX m;
            matrixIdentity(m);
            matrixRotateAxis(m, 0, 1, 0, 0.3f * static_cast<float>(x + y));
            matrixRotateAxis(m, 1, 0, 0, 0.5f);
            matrixTranslate(m, -2.5f + fStep * (static_cast<float>(x) + 0.5f),
                            -2.5f + fStep * (static_cast<float>(y) + 0.5f), 2.0f);
            scene.addCube(m, fStep * 0.35f, pMaterial, pTexture, (x + y) % 2 == 0);
        }
    }
    scene.addLight(D3DLIGHT_POINT, 0, 2, -3, {1, 1, 1, 1});
    scene.addLight(D3DLIGHT_DIRECTIONAL, 3, 4, -5, {0.4f, 0.4f, 0.4f, 1});
    for (auto _ : state) {
        scene.render();
    }
    const double fTriangles = 12.0 * nSide * nSide;
    state.counters["triangles/s"] =
        benchmark::Counter(fTriangles * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(litTexturedCubes)->Arg(4)->Arg(16)->Arg(40)->Unit(benchmark::kMillisecond);
