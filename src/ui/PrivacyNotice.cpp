/*
 * Holds the notices as a constant table and finds one by comparing language codes. The table and
 * its literals last as long as the program, so callers may keep the returned reference.
 */
#include "ui/PrivacyNotice.h"

#include <array>

namespace {

// The entries are not in language-number order ("es" comes before "ua" here), so look them up by
// code, not by index. The fields are filled by position and share one type, so swapped strings
// would still compile. Neighbouring literals join without a separator, which is why a line that
// breaks between words ends in a space. A new language needs a larger array size; a size larger
// than the list would leave an entry with an empty code and no text. The translations make the
// same statements about storage and network use, so a change to one belongs in the others.
constexpr std::array<PrivacyNotice, 5> NOTICES = {{
    {"en", "Privacy",
     "Lookword keeps everything on this device: your language, your progress and coins in each language, your "
     "settings, the level sets you download and a record of the levels you played and the hints you used. None of "
     "it is sent anywhere.\n\n"
     "If a level store is set up, the game asks it for the list of new sets and downloads the sets you choose. The "
     "store sees those requests and your internet address, nothing else.\n\n"
     "The game uses no outside advertising or analytics service. To start over, delete the game's data or "
     "uninstall it.",
     "OK"},
    {"ru", "Конфиденциальность",
     "Lookword хранит всё на этом устройстве: язык, прогресс и монеты для каждого языка, настройки, скачанные "
     "наборы уровней и запись о пройденных уровнях и использованных подсказках. Ничего из этого никуда не "
     "отправляется.\n\n"
     "Если настроено хранилище уровней, игра запрашивает у него список новых наборов и скачивает выбранные вами. "
     "Хранилище видит эти запросы и ваш интернет-адрес, больше ничего.\n\n"
     "Игра не использует сторонние службы рекламы или аналитики. Чтобы начать заново, удалите данные игры или "
     "саму игру.",
     "OK"},
    {"de", "Datenschutz",
     "Lookword speichert alles auf diesem Gerät: deine Sprache, deinen Fortschritt und deine Münzen in jeder "
     "Sprache, deine Einstellungen, heruntergeladene Levelpakete und eine Aufzeichnung der gespielten Level und "
     "benutzten Hinweise. Nichts davon wird irgendwohin gesendet.\n\n"
     "Ist ein Levelspeicher eingerichtet, fragt das Spiel dort nach neuen Paketen und lädt die gewählten herunter. "
     "Der Speicher sieht diese Anfragen und deine Internetadresse, sonst nichts.\n\n"
     "Das Spiel nutzt keine fremden Werbe- oder Analysedienste. Um neu anzufangen, lösche die Daten des Spiels "
     "oder deinstalliere es.",
     "OK"},
    {"es", "Privacidad",
     "Lookword guarda todo en este dispositivo: tu idioma, tu progreso y tus monedas en cada idioma, tus ajustes, "
     "los paquetes de niveles que descargas y un registro de los niveles jugados y las pistas usadas. Nada de ello "
     "se envía a ningún sitio.\n\n"
     "Si hay un almacén de niveles configurado, el juego le pide la lista de paquetes nuevos y descarga los que "
     "elijas. El almacén ve esas peticiones y tu dirección de internet, nada más.\n\n"
     "El juego no usa servicios externos de publicidad ni de analítica. Para empezar de nuevo, borra los datos "
     "del juego o desinstálalo.",
     "OK"},
    {"ua", "Конфіденційність",
     "Lookword зберігає все на цьому пристрої: мову, прогрес і монети для кожної мови, налаштування, завантажені "
     "набори рівнів і запис про пройдені рівні та використані підказки. Нічого з цього нікуди не надсилається.\n\n"
     "Якщо налаштовано сховище рівнів, гра запитує в нього список нових наборів і завантажує вибрані вами. "
     "Сховище бачить ці запити та вашу інтернет-адресу, більше нічого.\n\n"
     "Гра не використовує сторонні служби реклами чи аналітики. Щоб почати спочатку, видаліть дані гри або саму "
     "гру.",
     "OK"},
}};

}  // namespace

// The match is exact and case-sensitive: "ua" finds the Ukrainian notice, while "uk", "UA" or
// "en-US" finds none and gets the fallback.
const PrivacyNotice& PrivacyNoticeFor(std::string_view lang) {
    for (const PrivacyNotice& notice : NOTICES)
        if (notice.lang == lang)
            return notice;
    // The fallback is taken by position, so English has to stay the first entry.
    return NOTICES[0];
}
