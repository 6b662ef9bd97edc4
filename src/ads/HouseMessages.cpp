/*
 * Holds one constant set of advert texts per game language and picks the set that matches a
 * language code. A set is filled in the field order of HouseTexts, so headings and messages are
 * told apart by position alone. The lookup returns a reference to one of these file-level
 * constants, so it makes no copy and the caller must not free anything.
 */
#include "ads/HouseMessages.h"

namespace {

// The numbers in the messages (twelve pictures, 50 coins, five languages) are plain text and not
// taken from the game's rules, so a change there must be repeated by hand in all five sets.
const HouseTexts EN{
    "Advert",
    "Watch to the end to get your coins",
    {"Twelve new pictures wait in every set. Open the levels screen and pick one!",
     "Come back tomorrow: the daily gift grows with every day in a row.",
     "Stuck on a word? Open one letter for 50 coins.",
     "Play in five languages: English, Russian, German, Spanish and Ukrainian."}};

const HouseTexts RU{
    "Реклама",
    "Досмотрите видео до конца, чтобы получить монеты",
    {"В каждом наборе двенадцать новых картинок. Откройте экран уровней и выберите любую!",
     "Возвращайтесь завтра: ежедневный подарок растёт с каждым днём подряд.",
     "Не получается слово? Откройте одну букву за 50 монет.",
     "Играйте на пяти языках: английском, русском, немецком, испанском и украинском."}};

const HouseTexts DE{
    "Werbung",
    "Schau das Video bis zum Ende, um deine Münzen zu bekommen",
    {"In jedem Paket warten zwölf neue Bilder. Öffne die Levelübersicht und such dir eins aus!",
     "Komm morgen wieder: Das Tagesgeschenk wächst mit jedem Tag in Folge.",
     "Du kommst bei einem Wort nicht weiter? Deck einen Buchstaben für 50 Münzen auf.",
     "Spiel in fünf Sprachen: Englisch, Russisch, Deutsch, Spanisch und Ukrainisch."}};

const HouseTexts ES{
    "Anuncio",
    "Mira el vídeo hasta el final para recibir tus monedas",
    {"En cada serie te esperan doce imágenes nuevas. ¡Abre la pantalla de niveles y elige una!",
     "Vuelve mañana: el regalo diario crece con cada día seguido.",
     "¿Atascado con una palabra? Descubre una letra por 50 monedas.",
     "Juega en cinco idiomas: inglés, ruso, alemán, español y ucraniano."}};

const HouseTexts UA{
    "Реклама",
    "Додивіться відео до кінця, щоб отримати монети",
    {"У кожному наборі на вас чекають дванадцять нових картинок. Відкрийте екран рівнів і оберіть будь-яку!",
     "Повертайтеся завтра: щоденний подарунок зростає з кожним днем поспіль.",
     "Не виходить слово? Відкрийте одну літеру за 50 монет.",
     "Грайте п'ятьма мовами: англійською, російською, німецькою, іспанською та українською."}};

}  // namespace

// Codes are compared exactly: "RU" or "de-DE" falls through to English. Ukrainian is "ua" here, so
// the ISO code "uk" gives English too.
const HouseTexts& HouseTextsFor(std::string_view lang) {
    if (lang == "ru")
        return RU;
    if (lang == "de")
        return DE;
    if (lang == "es")
        return ES;
    if (lang == "ua")
        return UA;
    return EN;
}
