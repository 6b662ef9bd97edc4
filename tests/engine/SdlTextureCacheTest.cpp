// The budgeted texture cache behind text runs and rounded shapes: what goes
// first when it is full, and what it never drops. Entries here have sizes but
// no textures, which the cache keeps the same way (a run that could not be
// made is remembered too).
#include "engine/sdl/SdlTextureCache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Cache = SdlTextureCache<std::string>;

void Add(Cache& cache, const std::string& key, int side) { cache.Insert(key, nullptr, SDL_Point{side, side}); }

TEST(SdlTextureCacheTest, OverItsBudgetTheLeastRecentlyDrawnGoFirstDownToThreeQuarters) {
    Cache cache(/*maxPixels=*/10000, /*maxEntries=*/100);
    // Frames 1 to 4 each make one 50 x 50 entry (2500 pixels): at the budget, nothing goes.
    for (const char* key : {"a", "b", "c", "d"}) {
        Add(cache, key, 50);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Size(), 4u);
    // "a" is drawn again, so "b" is now the least recently drawn.
    ASSERT_NE(cache.Find("a"), nullptr);
    Add(cache, "e", 50);  // 12500 pixels: over the budget
    cache.EndFrame();
    // Down to 7500 at most: "b" and "c" go, "d" (frame 4) stays with this frame's "a" and "e".
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(cache.Find("c"), nullptr);
    EXPECT_NE(cache.Find("d"), nullptr);
    EXPECT_NE(cache.Find("a"), nullptr);
    EXPECT_NE(cache.Find("e"), nullptr);
    EXPECT_EQ(cache.CachedPixels(), 7500);
}

TEST(SdlTextureCacheTest, WhatAFrameDrewStaysEvenPastTheBudgetAndTheEntryCountIsBoundedToo) {
    Cache cache(/*maxPixels=*/1000, /*maxEntries=*/8);
    // One frame that draws more than the whole budget keeps every entry it drew.
    Add(cache, "big", 40);  // 1600 pixels
    Add(cache, "small", 10);
    cache.EndFrame();
    EXPECT_EQ(cache.Size(), 2u);
    // Twenty frames of new one-pixel entries: never more than the entry budget
    // after a frame, and the big one, not drawn since, is gone.
    for (int f = 0; f < 20; ++f) {
        Add(cache, "dot" + std::to_string(f), 1);
        cache.EndFrame();
        EXPECT_LE(cache.Size(), 8u);
    }
    EXPECT_EQ(cache.Find("big"), nullptr);
    EXPECT_NE(cache.Find("dot19"), nullptr);
    // Made again under a key it already has, an entry counts once.
    Add(cache, "dot19", 3);
    EXPECT_EQ(cache.Find("dot19")->size.x, 3);
    int64_t pixels = 0;
    for (int f = 0; f < 20; ++f)
        if (const auto* e = cache.Find("dot" + std::to_string(f)))
            pixels += int64_t(e->size.x) * e->size.y;
    EXPECT_EQ(cache.CachedPixels(), pixels);
}

}  // namespace
