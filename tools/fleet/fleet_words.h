#pragma once

#include "fleet/fleet_chance.h"

#include <span>
#include <string>
#include <string_view>

namespace karvento::fleet {

struct City {
    const char* name;
    const char* state;    // the state's abbreviation as addresses write it ("N.L.")
    const char* curpCode; // the state's two letters in population-registry codes ("NL")
    const char* areaCode; // its telephone area code
    int postalBase;       // the first postal code of the city
    double latitude, longitude;
};

// Cities of Mexico; the first one is where the company has its yard.
std::span<const City> cities();
// Miles by road between two cities: the great circle and a winding factor.
int roadMiles(const City& from, const City& to);

// A given name or two and both surnames, at most `chars` characters.
std::string personName(Chance& chance, std::size_t chars = 40);
// A street, a number and the neighbourhood, at most `chars` characters.
std::string streetAddress(Chance& chance, std::size_t chars = 40);
// Where something happened: a street corner or a highway's kilometre, and the city.
std::string place(Chance& chance, const City& city, std::size_t chars);
// A neighbourhood ("Col. Centro").
std::string neighbourhood(Chance& chance);
std::string phone(Chance& chance, const City& city);
std::string postalCode(Chance& chance, const City& city);

// Taxpayer registration of a company (12 characters) or of a person (13), and a person's
// population-registry code (18); the letters come from the name, the date from the year given.
std::string companyRfc(Chance& chance, std::string_view name, int year);
std::string personRfc(Chance& chance, std::string_view name, int year);
std::string curp(Chance& chance, std::string_view name, int year, const City& city);

// A code of a prefix and a number with leading zeros: numbered("U", 7, 3) is "U007".
std::string numbered(std::string_view prefix, std::int64_t n, int width);

std::string plate(Chance& chance);
// Letters and digits as chassis and engine numbers use them (no I, O or Q).
std::string serial(Chance& chance, int length);
std::string digits(Chance& chance, int length);

// Sentences joined into a text of at most `chars` characters, each sentence used once.
std::string sentences(Chance& chance, std::span<const char* const> bank, std::size_t chars);

} // namespace karvento::fleet
