#pragma once

#include "fleet/fleet_chance.h"
#include "fleet/fleet_stock.h"

#include <cstdint>
#include <filesystem>
#include <string>

class QImage;

namespace karvento::fleet {

// The picture files of a fleet, drawn here and written into "fotos" under the data directory. Each
// call answers the path that a record stores: relative to the data directory, which is the program's
// working directory, so that the folder can be moved or copied as a whole.
class PictureFolder {
public:
    explicit PictureFolder(const std::string& dataDirectory);

    std::string vehicle(const std::string& code, const VehicleModel& model, unsigned rgb); // PNG
    std::string portrait(const std::string& code, Chance& chance);                         // JPEG
    std::string accident(std::int64_t accident, int number, const VehicleModel& model, unsigned rgb,
                         Chance& chance); // JPEG

private:
    std::string save(const QImage& image, const std::string& relative, const char* format);

    std::filesystem::path root_;
};

} // namespace karvento::fleet
