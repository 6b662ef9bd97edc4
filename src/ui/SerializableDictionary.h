#pragma once
// A map that the asset files can hold: saved as two parallel arrays `keys` and
// `values` (in the map's order), used live as `dictionary`. The two callbacks
// turn one form into the other right before saving and right after loading.
// One concrete subclass per pair of types; StringStringDictionary is text -> text.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

template <typename K, typename V>
class SerializableDictionary {
public:
    virtual ~SerializableDictionary() = default;

    // The live form.
    std::map<K, V> dictionary;

    // Makes a T whose dictionary is a new empty map.
    template <typename T>
    static T New() {
        T made;
        made.dictionary = {};
        return made;
    }

    // Saved form -> live form: a repeated key keeps the later value. Keys past
    // the end of `values` have no text and are left out (see DroppedOnLoad).
    void OnAfterDeserialize() {
        dictionary.clear();
        dropped_ = 0;
        if (keys_) {
            const size_t paired = values_ ? std::min(keys_->size(), values_->size()) : 0;
            for (size_t i = 0; i < paired; ++i)
                dictionary[(*keys_)[i]] = (*values_)[i];
            dropped_ = keys_->size() - paired;
        }
        keys_.reset();
        values_.reset();
    }

    // Live form -> saved form.
    void OnBeforeSerialize() {
        keys_.emplace();
        values_.emplace();
        keys_->reserve(dictionary.size());
        values_->reserve(dictionary.size());
        for (const auto& [key, value] : dictionary) {
            keys_->push_back(key);
            values_->push_back(value);
        }
    }

    // Reads the saved form {"keys": [...], "values": [...]} and turns it live.
    // Throws nlohmann::json::exception when the arrays are not of K and V.
    void FromJson(const nlohmann::json& saved) {
        keys_ = saved.at("keys").get<std::vector<K>>();
        values_ = saved.at("values").get<std::vector<V>>();
        OnAfterDeserialize();
    }
    nlohmann::json ToJson() {
        OnBeforeSerialize();
        nlohmann::json saved = {{"keys", *keys_}, {"values", *values_}};
        keys_.reset();
        values_.reset();
        return saved;
    }

    // How many keys the last load left out for want of a value.
    size_t DroppedOnLoad() const { return dropped_; }

protected:
    SerializableDictionary() = default;

private:
    std::optional<std::vector<K>> keys_;
    std::optional<std::vector<V>> values_;
    size_t dropped_ = 0;
};

class StringStringDictionary : public SerializableDictionary<std::string, std::string> {};
