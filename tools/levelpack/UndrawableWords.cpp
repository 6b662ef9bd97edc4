/*
 * Looks one word of an answer up in fixed per-language lists to tell whether it names a colour,
 * the weather or a time. UndrawableKind picks the language's Lists and compares whole words; for
 * colours it also asks IsColourAdjective, which splits the word into stem and ending. Both tables
 * are built on first use and only read afterwards. Nothing here changes case, so a lower-case word
 * matches nothing.
 */
#include "UndrawableWords.h"

#include <array>
#include <initializer_list>
#include <map>
#include <set>

#include "crossword/Letters.h"

namespace {

struct Lists {
    // The transparent std::less<> lets count() take a string_view without building a std::string
    // first.
    std::set<std::string, std::less<>> colours, weather, times;
    // Stems must match exactly, so spelling variants such as ЖЁЛТ and ЖЕЛТ are separate entries.
    // Languages without stems list each colour form in colours instead.
    std::set<std::string, std::less<>> colourStems;  // adjectives without their ending (ru, ua)
};

// Words that are also an everyday thing stay off the lists: ORANGE and NARANJA
// are the fruit, Spanish ROSA is the rose.
const std::map<std::string, Lists, std::less<>>& AllLists() {
    static const std::map<std::string, Lists, std::less<>> lists = {
        {"en",
         {{"RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "VIOLET", "PINK", "BROWN", "BLACK", "WHITE", "GRAY", "GREY",
           "GOLD", "SILVER", "BEIGE"},
          {"RAIN", "SNOW", "WIND", "STORM", "THUNDER", "LIGHTNING", "FOG", "MIST", "HAIL", "FROST", "HEAT", "COLD",
           "WEATHER", "SLEET", "DRIZZLE"},
          {"MORNING", "DAY", "NOON", "AFTERNOON", "EVENING", "NIGHT", "MIDNIGHT", "DAWN", "DUSK", "SUNRISE", "SUNSET",
           "WINTER", "SPRING", "SUMMER", "AUTUMN", "FALL"},
          {}}},
        {"ru",
         {{"ЗОЛОТО", "СЕРЕБРО"},
          {"ДОЖДЬ", "СНЕГ", "ВЕТЕР", "ШТОРМ", "ГРОЗА", "ГРОМ", "МОЛНИЯ", "ТУМАН", "ГРАД", "МОРОЗ", "ЖАРА", "ХОЛОД",
           "ПОГОДА", "БУРЯ", "ЛИВЕНЬ"},
          {"УТРО", "ДЕНЬ", "ПОЛДЕНЬ", "ВЕЧЕР", "НОЧЬ", "ПОЛНОЧЬ", "РАССВЕТ", "ЗАКАТ", "ЗАРЯ", "СУМЕРКИ", "ЗИМА", "ВЕСНА",
           "ЛЕТО", "ОСЕНЬ"},
          {"КРАСН", "ОРАНЖЕВ", "ЖЁЛТ", "ЖЕЛТ", "ЗЕЛЁН", "ЗЕЛЕН", "ГОЛУБ", "СИН", "ФИОЛЕТОВ", "РОЗОВ", "КОРИЧНЕВ",
           "ЧЁРН", "ЧЕРН", "БЕЛ", "СЕР", "ЗОЛОТ", "СЕРЕБРЯН"}}},
        {"de",
         {{"ROT", "GELB", "GRÜN", "BLAU", "LILA", "VIOLETT", "ROSA", "BRAUN", "SCHWARZ", "WEISS", "GRAU", "GOLD",
           "SILBER", "BEIGE"},
          {"REGEN", "SCHNEE", "WIND", "STURM", "GEWITTER", "DONNER", "BLITZ", "NEBEL", "HAGEL", "FROST", "HITZE",
           "KÄLTE", "WETTER"},
          {"MORGEN", "TAG", "MITTAG", "ABEND", "NACHT", "MITTERNACHT", "DÄMMERUNG", "WINTER", "FRÜHLING", "SOMMER",
           "HERBST"},
          {}}},
        {"es",
         {{"ROJO", "ROJA", "AMARILLO", "AMARILLA", "VERDE", "AZUL", "MORADO", "MORADA", "VIOLETA", "ROSADO", "ROSADA",
           "MARRON", "NEGRO", "NEGRA", "BLANCO", "BLANCA", "GRIS", "DORADO", "DORADA", "ORO", "PLATA"},
          {"LLUVIA", "NIEVE", "VIENTO", "TORMENTA", "TRUENO", "RAYO", "NIEBLA", "GRANIZO", "HELADA", "CALOR", "FRIO",
           "TIEMPO"},
          {"DIA", "TARDE", "NOCHE", "MEDIODIA", "MEDIANOCHE", "AMANECER", "ATARDECER", "ANOCHECER", "INVIERNO",
           "PRIMAVERA", "VERANO"},
          {}}},
        {"ua",
         {{"ЗОЛОТО", "СРІБЛО"},
          {"ДОЩ", "СНІГ", "ВІТЕР", "ШТОРМ", "ГРОЗА", "ГРІМ", "БЛИСКАВКА", "ТУМАН", "ГРАД", "МОРОЗ", "СПЕКА", "ХОЛОД",
           "ПОГОДА", "БУРЯ", "ЗЛИВА"},
          {"РАНОК", "ДЕНЬ", "ПОЛУДЕНЬ", "ВЕЧІР", "НІЧ", "СВІТАНОК", "СУТІНКИ", "ЗИМА", "ВЕСНА", "ЛІТО", "ОСІНЬ"},
          {"ЧЕРВОН", "ПОМАРАНЧЕВ", "ЖОВТ", "ЗЕЛЕН", "БЛАКИТН", "СИН", "ФІОЛЕТОВ", "РОЖЕВ", "КОРИЧНЕВ", "ЧОРН", "БІЛ",
           "СІР", "ЗОЛОТ", "СРІБН"}}},
    };
    return lists;
}

// The endings of an adjective in every gender and number.
const std::map<std::string, std::set<std::string>, std::less<>>& AdjectiveEndings() {
    // Endings are one or two letters long; a longer one would also need a higher cut limit in
    // IsColourAdjective.
    static const std::map<std::string, std::set<std::string>, std::less<>> endings = {
        {"ru", {"ЫЙ", "ИЙ", "ОЙ", "АЯ", "ЯЯ", "ОЕ", "ЕЕ", "ЫЕ", "ИЕ"}},
        {"ua", {"ИЙ", "ІЙ", "А", "Я", "Е", "Є", "І"}},
    };
    return endings;
}

// Tries the last letter, then the last two, as the ending. КРАСНЫЙ fails with Й, then splits into
// КРАСН and ЫЙ, which are both listed. Ukrainian СИНЯ already matches at the first cut, as СИН and
// Я.
bool IsColourAdjective(std::string_view part, const Lists& lists, std::string_view language) {
    auto endings = AdjectiveEndings().find(language);
    if (endings == AdjectiveEndings().end())
        return false;
    // Cyrillic letters take two bytes each in UTF-8, so the cut is counted in letters, not bytes.
    const std::vector<std::string> letters = SplitLetters(std::string(part));
    // Requiring cut < letters.size() leaves at least one letter in the stem, and an empty word
    // skips the loop.
    for (size_t cut = 1; cut <= 2 && cut < letters.size(); ++cut) {
        std::string stem, ending;
        for (size_t i = 0; i < letters.size(); ++i)
            (i + cut < letters.size() ? stem : ending) += letters[i];
        // Both halves must be listed: Russian БЕЛКА has no listed ending, so it is not taken for a
        // form of БЕЛ.
        if (endings->second.count(ending) && lists.colourStems.count(stem))
            return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> UndrawableKind(std::string_view part, std::string_view language) {
    auto found = AllLists().find(language);
    // A language without lists gives the same answer as a drawable word, so callers can't tell the
    // two apart.
    if (found == AllLists().end())
        return std::nullopt;
    const Lists& lists = found->second;
    if (lists.colours.count(part) || IsColourAdjective(part, lists, language))
        return "a colour";
    if (lists.weather.count(part))
        return "a weather word";
    if (lists.times.count(part))
        return "a time of day or year";
    return std::nullopt;
}
