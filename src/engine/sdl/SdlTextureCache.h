#pragma once
// Textures made once and drawn again (text runs, rounded shapes), kept within a
// fixed budget of pixels and of entries. An entry drawn in a frame is marked
// with the frame; at the end of a frame over the budget the least recently
// drawn entries are destroyed, down to three quarters of it so trimming is not
// needed every frame. Entries drawn in the frame that ends are never dropped:
// their textures may still be in the renderer's queue.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

template <typename Key, typename Hash = std::hash<Key>>
class SdlTextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // may be null: a run that could not be made is not retried
        SDL_Point size{0, 0};
        uint64_t lastFrame = 0;
    };

    SdlTextureCache(int64_t maxPixels, size_t maxEntries) : maxPixels_(maxPixels), maxEntries_(maxEntries) {}
    ~SdlTextureCache() { Clear(); }
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The entry, marked as drawn in this frame; nullptr when absent.
    const Entry* Find(const Key& key) {
        auto it = entries_.find(key);
        if (it == entries_.end())
            return nullptr;
        it->second.lastFrame = frame_;
        return &it->second;
    }
    // Takes the texture over (the cache destroys it).
    const Entry& Insert(const Key& key, SDL_Texture* texture, SDL_Point size) {
        auto [it, added] = entries_.try_emplace(key);
        if (!added) {
            pixels_ -= Pixels(it->second);
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
        }
        it->second = {texture, size, frame_};
        pixels_ += Pixels(it->second);
        return it->second;
    }

    // Called once per frame, after it was drawn.
    void EndFrame() {
        if (entries_.size() > maxEntries_ || pixels_ > maxPixels_) {
            std::vector<std::pair<uint64_t, const Key*>> old;
            for (auto& [key, e] : entries_)
                if (e.lastFrame < frame_)
                    old.emplace_back(e.lastFrame, &key);
            std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<Key> drop;
            size_t count = entries_.size();
            int64_t pixels = pixels_;
            for (auto& [frame, key] : old) {
                if (count <= maxEntries_ * 3 / 4 && pixels <= maxPixels_ * 3 / 4)
                    break;
                pixels -= Pixels(entries_.at(*key));
                --count;
                drop.push_back(*key);
            }
            for (const Key& key : drop) {
                auto it = entries_.find(key);
                if (it->second.texture)
                    SDL_DestroyTexture(it->second.texture);
                entries_.erase(it);
            }
            pixels_ = pixels;
        }
        ++frame_;
    }

    void Clear() {
        for (auto& [key, e] : entries_)
            if (e.texture)
                SDL_DestroyTexture(e.texture);
        entries_.clear();
        pixels_ = 0;
    }

    size_t Size() const { return entries_.size(); }
    int64_t CachedPixels() const { return pixels_; }
    int64_t MaxPixels() const { return maxPixels_; }

private:
    static int64_t Pixels(const Entry& e) { return int64_t(e.size.x) * e.size.y; }

    int64_t maxPixels_;
    size_t maxEntries_;
    std::unordered_map<Key, Entry, Hash> entries_;
    int64_t pixels_ = 0;
    uint64_t frame_ = 1;
};
