/*
 * Builds the text values of generated records from Chance and the fixed tables below: names,
 * addresses, places, phone and postal codes, registration codes, plates, serials and free text.
 * Length limits are in characters counted by charCount, not bytes. Most builders redraw until the
 * result fits, so their loops end only for limits the data can meet. The three registration codes
 * share plainWords, which reduces a name to accent-free upper-case words, and curp builds on
 * personRfc's first ten characters. cities() and roadMiles supply the places and distances of
 * trips.
 */
#include "fleet/fleet_words.h"

#include "runtime/text.h"
#include "runtime/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace karvento::fleet {

namespace {

// Each row holds a name, state abbreviation, registry letters, area code, first postal code,
// latitude and longitude. Order matters: cities are referred to by index elsewhere, and index 0 is
// the yard.
constexpr City cityTable[] = {
    {"Monterrey", "N.L.", "NL", "81", 64000, 25.67, -100.31},
    {"Saltillo", "Coah.", "CL", "844", 25000, 25.42, -101.00},
    {"Guadalajara", "Jal.", "JC", "33", 44100, 20.67, -103.35},
    {"Ciudad de México", "CDMX", "DF", "55", 6000, 19.43, -99.13},
    {"Torreón", "Coah.", "CL", "871", 27000, 25.54, -103.41},
    {"Chihuahua", "Chih.", "CH", "614", 31000, 28.63, -106.07},
    {"Ciudad Juárez", "Chih.", "CH", "656", 32000, 31.69, -106.42},
    {"Hermosillo", "Son.", "SR", "662", 83000, 29.07, -110.96},
    {"Culiacán", "Sin.", "SL", "667", 80000, 24.80, -107.39},
    {"Mazatlán", "Sin.", "SL", "669", 82000, 23.25, -106.41},
    {"Durango", "Dgo.", "DG", "618", 34000, 24.02, -104.66},
    {"Zacatecas", "Zac.", "ZS", "492", 98000, 22.77, -102.58},
    {"Aguascalientes", "Ags.", "AS", "449", 20000, 21.88, -102.29},
    {"San Luis Potosí", "S.L.P.", "SP", "444", 78000, 22.15, -100.98},
    {"León", "Gto.", "GT", "477", 37000, 21.12, -101.68},
    {"Querétaro", "Qro.", "QT", "442", 76000, 20.59, -100.39},
    {"Morelia", "Mich.", "MN", "443", 58000, 19.70, -101.19},
    {"Toluca", "Méx.", "MC", "722", 50000, 19.29, -99.66},
    {"Puebla", "Pue.", "PL", "222", 72000, 19.04, -98.21},
    {"Veracruz", "Ver.", "VZ", "229", 91700, 19.17, -96.13},
    {"Xalapa", "Ver.", "VZ", "228", 91000, 19.54, -96.91},
    {"Oaxaca", "Oax.", "OC", "951", 68000, 17.07, -96.73},
    {"Villahermosa", "Tab.", "TC", "993", 86000, 17.99, -92.93},
    {"Mérida", "Yuc.", "YN", "999", 97000, 20.97, -89.62},
    {"Cancún", "Q. Roo", "QR", "998", 77500, 21.16, -86.85},
    {"Tampico", "Tamps.", "TS", "833", 89000, 22.23, -97.86},
    {"Reynosa", "Tamps.", "TS", "899", 88500, 26.09, -98.28},
    {"Nuevo Laredo", "Tamps.", "TS", "867", 88000, 27.48, -99.52},
    {"Matamoros", "Tamps.", "TS", "868", 87300, 25.87, -97.50},
    {"Ciudad Victoria", "Tamps.", "TS", "834", 87000, 23.74, -99.15},
    {"Monclova", "Coah.", "CL", "866", 25700, 26.91, -101.42},
    {"Tijuana", "B.C.", "BC", "664", 22000, 32.51, -117.04},
    {"Mexicali", "B.C.", "BC", "686", 21000, 32.62, -115.45},
    {"Cuernavaca", "Mor.", "MS", "777", 62000, 18.92, -99.23},
    {"Pachuca", "Hgo.", "HG", "771", 42000, 20.10, -98.76},
    {"Tepic", "Nay.", "NT", "311", 63000, 21.50, -104.89},
    {"Colima", "Col.", "CM", "312", 28000, 19.24, -103.72},
    {"Irapuato", "Gto.", "GT", "462", 36500, 20.67, -101.35},
    {"Celaya", "Gto.", "GT", "461", 38000, 20.52, -100.81},
    {"Coatzacoalcos", "Ver.", "VZ", "921", 96400, 18.13, -94.46},
};

// Given names in two halves (men, then women) so that a second name matches the first.
constexpr const char* givenNames[] = {
    "José",    "Juan",      "Luis",      "Carlos",   "Jorge",    "Miguel",   "Francisco", "Alejandro",
    "Roberto", "Fernando",  "Ricardo",   "Eduardo",  "Javier",   "Raúl",     "Héctor",    "Arturo",
    "Sergio",  "Manuel",    "Rubén",     "Óscar",    "Gerardo",  "Armando",  "Víctor",    "Alberto",
    "María",   "Guadalupe", "Ana",       "Laura",    "Patricia", "Verónica", "Claudia",   "Rosa",
    "Elena",   "Sofía",     "Adriana",   "Gabriela", "Mónica",   "Leticia",  "Silvia",    "Norma",
    "Martha",  "Lucía",     "Alejandra", "Teresa",   "Karla",    "Diana",    "Yolanda",   "Cecilia",
};
// The first six are men's and the last six women's, matching the two halves of givenNames;
// personName relies on that order.
constexpr const char* secondNames[] = {"Antonio", "Alberto", "Manuel",   "Ángel", "Luis",    "Carlos",
                                       "Isabel",  "Elena",   "Fernanda", "Luisa", "Eugenia", "del Carmen"};
constexpr const char* surnames[] = {
    "García",   "Martínez",   "Hernández", "López",     "González",   "Rodríguez",   "Pérez",     "Sánchez",
    "Ramírez",  "Flores",     "Torres",    "Rivera",    "Gómez",      "Díaz",        "Cruz",      "Morales",
    "Reyes",    "Gutiérrez",  "Ortiz",     "Chávez",    "Ramos",      "Ruiz",        "Mendoza",   "Vázquez",
    "Castillo", "Jiménez",    "Moreno",    "Romero",    "Herrera",    "Medina",      "Aguilar",   "Garza",
    "Treviño",  "Villarreal", "Cantú",     "Salinas",   "Guerra",     "Leal",        "Elizondo",  "Cavazos",
    "Zambrano", "Tamez",      "Saldaña",   "Benavides", "Montemayor", "Quintanilla", "Sepúlveda", "Garza",
    "Rangel",   "Ibarra",     "Cárdenas",  "Luna",      "Navarro",    "Ríos",        "Escobedo",  "Fuentes",
};
constexpr const char* streets[] = {
    "Av. Constitución",
    "Av. Benito Juárez",
    "Calle Hidalgo",
    "Av. Revolución",
    "Calle Morelos",
    "Av. Insurgentes",
    "Calle Zaragoza",
    "Av. Universidad",
    "Calle Allende",
    "Av. Madero",
    "Calle Padre Mier",
    "Av. Gonzalitos",
    "Calle Washington",
    "Av. Lázaro Cárdenas",
    "Av. Ruiz Cortines",
    "Calle 5 de Mayo",
    "Av. Vasconcelos",
    "Calle Guerrero",
    "Av. Colón",
    "Av. Fidel Velázquez",
    "Calle Reforma",
    "Av. Miguel Alemán",
    "Calle Aldama",
    "Av. Industrial",
    "Calle Matamoros",
    "Av. Lincoln",
    "Calle Arista",
    "Av. Eugenio Garza Sada",
    "Av. Manuel L. Barragán",
    "Calle Escobedo",
    "Av. Félix U. Gómez",
    "Calle Jiménez",
    "Carretera Nacional",
    "Av. Abraham Lincoln",
    "Calle Venustiano Carranza",
    "Av. Las Torres",
};
constexpr const char* neighbourhoods[] = {
    "Centro",      "Del Valle",    "Mitras Centro", "Obispado",       "Industrial",  "Las Puentes",
    "Cumbres",     "Contry",       "Anáhuac",       "Linda Vista",    "Del Norte",   "Roma",
    "Chapultepec", "San Jerónimo", "Valle Oriente", "Moderna",        "Tecnológico", "La Fe",
    "San Agustín", "Obrera",       "Buenos Aires",  "Nuevo Repueblo", "Caracol",     "Talleres",
};

// A name's letters in upper case without accents, word by word (Ñ as X, as registration codes write it).
std::vector<std::string> plainWords(std::string_view name) {
    // Starts with one empty word. A space opens a new word only when the current one has letters,
    // so runs of spaces make no empty words, and an empty last word is popped. Characters with no
    // mapping, such as digits, dots and commas, are dropped.
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < name.size();) {
        char32_t c = nextCodePoint(name, i);
        char out = 0;
        if (c >= 'a' && c <= 'z')
            out = char(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            out = char(c);
        else if (c == U'á' || c == U'Á')
            out = 'A';
        else if (c == U'é' || c == U'É')
            out = 'E';
        else if (c == U'í' || c == U'Í')
            out = 'I';
        else if (c == U'ó' || c == U'Ó')
            out = 'O';
        else if (c == U'ú' || c == U'Ú' || c == U'ü' || c == U'Ü')
            out = 'U';
        else if (c == U'ñ' || c == U'Ñ')
            out = 'X';
        else if (c == ' ' && !words.back().empty())
            words.emplace_back();
        if (out) words.back() += out;
    }
    if (words.back().empty()) words.pop_back();
    // Connecting words and company-form letters are dropped after splitting: "Transportes del
    // Norte S.A. de C.V." gives TRANSPORTES, NORTE, since the dots vanish and SA and CV are
    // removed. A name made only of such words gives an empty list.
    std::erase_if(words, [](const std::string& w) {
        return w == "DE" || w == "DEL" || w == "LA" || w == "LOS" || w == "LAS" || w == "Y" || w == "SA" ||
               w == "CV" || w == "S" || w == "A" || w == "C" || w == "V";
    });
    return words;
}

// Returns X when the word or the letter is missing, so short names still give fixed-length codes.
std::string letterAt(const std::vector<std::string>& words, std::size_t word, std::size_t at) {
    if (word < words.size() && at < words[word].size()) return std::string(1, words[word][at]);
    return "X";
}

// Builds YYMMDD from the given year, a random month and a day from 1 to 28, which exists in every
// month; eight bytes hold the six digits and the terminator.
std::string birthDate(Chance& chance, int year) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d%02d", year % 100, int(chance.between(1, 12)),
                  int(chance.between(1, 28)));
    return text;
}

char alphanumeric(Chance& chance) {
    // The set has 33 characters without I, O or Q; sizeof set - 1 keeps the terminating NUL out of
    // the draw.
    constexpr char set[] = "ABCDEFGHJKLMNPRSTUVWXYZ0123456789";
    return set[chance.below(sizeof set - 1)];
}

bool isVowel(char c) {
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

// Finds the first consonant after the first letter, or X when there is none: GARCIA gives R, LOPEZ
// gives P.
char innerConsonant(const std::string& word) {
    for (std::size_t i = 1; i < word.size(); ++i)
        if (!isVowel(word[i])) return word[i];
    return 'X';
}

} // namespace

std::span<const City> cities() {
    return cityTable;
}

// Computes the haversine distance on a sphere of radius 3958.8 miles, multiplies it by 1.25 and
// rounds, never going below 12. Monterrey to Saltillo is about 46 miles straight and 58 here; a
// city to itself gives 12.
int roadMiles(const City& from, const City& to) {
    constexpr double radians = std::numbers::pi / 180;
    const double dLat = (to.latitude - from.latitude) * radians;
    const double dLon = (to.longitude - from.longitude) * radians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(from.latitude * radians) *
                                                                   std::cos(to.latitude * radians) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    const double miles = 3958.8 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
    return std::max(12, int(std::lround(miles * 1.25)));
}

// Draws until the name fits in chars characters. A second given name is added 30% of the time,
// from the half of secondNames that matches the first name's half: given index 30 is past 24, so
// it draws from indices 6–11.
std::string personName(Chance& chance, std::size_t chars) {
    for (;;) {
        constexpr std::int64_t men = std::size(givenNames) / 2, secondMen = std::size(secondNames) / 2;
        const std::int64_t given = chance.below(std::size(givenNames));
        std::string name = givenNames[given];
        if (chance.percent(30))
            name += std::string(" ") + secondNames[chance.below(secondMen) + (given < men ? 0 : secondMen)];
        name += std::string(" ") + chance.pick(surnames) + " " + chance.pick(surnames);
        if (charCount(name) <= chars) return name;
    }
}

std::string neighbourhood(Chance& chance) {
    return std::string("Col. ") + chance.pick(neighbourhoods);
}

// Tries street, number and neighbourhood first, then street and number alone; if even that is too
// long, both are redrawn.
std::string streetAddress(Chance& chance, std::size_t chars) {
    for (;;) {
        std::string street =
            std::string(chance.pick(streets)) + " " + std::to_string(chance.between(100, 4999));
        std::string full = street + ", " + neighbourhood(chance);
        if (charCount(full) <= chars) return full;
        if (charCount(street) <= chars) return street;
    }
}

// 70% of the time it is a corner of two independently drawn streets, otherwise kilometre 3–480 on
// one of the listed highways. The city is appended and the whole is redrawn until it fits.
std::string place(Chance& chance, const City& city, std::size_t chars) {
    constexpr const char* highways[] = {"57", "85", "40", "45", "54", "15", "180"};
    for (;;) {
        std::string where = chance.percent(70)
                                ? std::string(chance.pick(streets)) + " y " + chance.pick(streets)
                                : std::string("Carretera ") + chance.pick(highways) + " km " +
                                      std::to_string(chance.between(3, 480));
        where += std::string(", ") + city.name;
        if (charCount(where) <= chars) return where;
    }
}

std::string phone(Chance& chance, const City& city) {
    const std::string area = city.areaCode;
    // Local digits bring the number to ten with the area code: area 81 gets eight digits split 4
    // and 4, area 844 gets seven split 3 and 4.
    const int local = 10 - int(area.size());
    std::string number = digits(chance, local);
    return area + " " + number.substr(0, std::size_t(local - 4)) + " " +
           number.substr(std::size_t(local - 4));
}

std::string postalCode(Chance& chance, const City& city) {
    char text[8];
    // Adds a multiple of ten from 0 to 890 to postalBase and zero-pads to five digits: a base of
    // 6000 gives 06000 to 06890.
    std::snprintf(text, sizeof text, "%05d", city.postalBase + int(chance.below(90)) * 10);
    return text;
}

std::string companyRfc(Chance& chance, std::string_view name, int year) {
    const std::vector<std::string> w = plainWords(name);
    // Picks three letters by word count: three or more words give the initials of the first three;
    // two words give the first two letters of the first and the initial of the second; one word
    // gives its first three letters. TRANSPORTES NORTE gives TRN. Six date digits, two
    // alphanumerics and a digit bring the code to twelve.
    std::string letters = w.size() >= 3   ? letterAt(w, 0, 0) + letterAt(w, 1, 0) + letterAt(w, 2, 0)
                          : w.size() == 2 ? letterAt(w, 0, 0) + letterAt(w, 0, 1) + letterAt(w, 1, 0)
                                          : letterAt(w, 0, 0) + letterAt(w, 0, 1) + letterAt(w, 0, 2);
    return letters + birthDate(chance, year) + alphanumeric(chance) + alphanumeric(chance) +
           char('0' + chance.below(10));
}

// The name is given first, then both surnames: the code starts from the surnames.
std::string personRfc(Chance& chance, std::string_view name, int year) {
    const std::vector<std::string> w = plainWords(name);
    const std::size_t n = w.size();
    // Takes the first two letters of the second-to-last word, the initial of the last, then the
    // first given name's initial: José Luis García López gives GALJ. With fewer than three words,
    // the first word's two letters are padded with XX. Four letters, six digits and three more
    // make thirteen.
    std::string letters =
        n >= 3 ? letterAt(w, n - 2, 0) + letterAt(w, n - 2, 1) + letterAt(w, n - 1, 0) + letterAt(w, 0, 0)
               : letterAt(w, 0, 0) + letterAt(w, 0, 1) + "XX";
    return letters + birthDate(chance, year) + alphanumeric(chance) + alphanumeric(chance) +
           char('0' + chance.below(10));
}

std::string curp(Chance& chance, std::string_view name, int year, const City& city) {
    const std::vector<std::string> w = plainWords(name);
    const std::size_t n = w.size();
    // The four letters and six date digits come from a fresh personRfc call, which draws its own
    // month and day.
    std::string rfc = personRfc(chance, name, year).substr(0, 10);
    std::string consonants;
    // The consonants follow the order of the letters: first surname, second surname, given name.
    if (n >= 3)
        consonants = {innerConsonant(w[n - 2]), innerConsonant(w[n - 1]), innerConsonant(w[0])};
    else
        consonants = "XXX";
    // Then come H or M, the state's two registry letters, the three consonants, a letter A–C for
    // years from 2000 on or a digit before, and a final digit: 10 + 1 + 2 + 3 + 1 + 1 = 18
    // characters.
    return rfc + (chance.percent(50) ? "H" : "M") + city.curpCode + consonants +
           (year >= 2000 ? char('A' + chance.below(3)) : char('0' + chance.below(10))) +
           char('0' + chance.below(10));
}

std::string numbered(std::string_view prefix, std::int64_t n, int width) {
    std::string number = std::to_string(n);
    // Only pads; a number wider than width is kept whole, so numbered("V", 1234567, 6) is
    // V1234567.
    if (int(number.size()) < width) number.insert(0, std::size_t(width - int(number.size())), '0');
    return std::string(prefix) + number;
}

std::string plate(Chance& chance) {
    // Uses 23 letters without I, O or Q; a plate is three letters, three digits and one letter
    // joined by hyphens, nine characters.
    constexpr char letters[] = "ABCDEFGHJKLMNPRSTUVWXYZ";
    std::string p;
    for (int i = 0; i < 3; ++i)
        p += letters[chance.below(sizeof letters - 1)];
    p += "-" + digits(chance, 3) + "-";
    p += letters[chance.below(sizeof letters - 1)];
    return p;
}

std::string serial(Chance& chance, int length) {
    constexpr char set[] = "ABCDEFGHJKLMNPRSTUVWXYZ0123456789";
    std::string s;
    for (int i = 0; i < length; ++i)
        s += set[chance.below(sizeof set - 1)];
    return s;
}

std::string digits(Chance& chance, int length) {
    std::string s;
    for (int i = 0; i < length; ++i)
        s += char('0' + chance.below(10));
    return s;
}

std::string sentences(Chance& chance, std::span<const char* const> bank, std::size_t chars) {
    std::vector<std::size_t> order(bank.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Shuffling the indices with chance.below means each sentence is tried once, in random order.
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[std::size_t(chance.below(std::int64_t(i)))]);
    std::string text;
    std::size_t length = 0;
    for (std::size_t i : order) {
        const std::size_t more = charCount(bank[i]) + (text.empty() ? 0 : 1);
        // A sentence that would pass the limit is skipped without stopping, so a shorter one later
        // may still fit. Lengths count the joining space, and an empty bank or a tiny limit gives
        // an empty text.
        if (length + more > chars) continue;
        text += (text.empty() ? "" : " ") + std::string(bank[i]);
        length += more;
    }
    return text;
}

} // namespace karvento::fleet
