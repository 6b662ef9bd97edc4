#pragma once
// The theme of a level set in the current language ("Kitchen"), from the
// interface texts "setTheme0", "setTheme1", ...; empty when the texts have
// none for the set, and the set is then shown by its number alone.

#include <cstdint>
#include <string>

std::string SetTheme(int32_t complect);
