// How the telescope is brought onto the target. The mount type of the default telescope in
// the settings file chooses the mode at start-up; the mode buttons change it later.
#pragma once

namespace core {

// The numbers are those of the settings file's mount type. A file may hold another number
// (0, or 4 from a mount type outside 1 to 3): such a value names no mode, selects no mode
// button and shows no mode help; it is kept as read.
enum class Alignment : int { None = 0, Altazimuth = 1, Equatorial = 2, Goto = 3 };

// Altazimuth or equatorial: the modes that align on a star and offset from it.
constexpr bool OffsetsFromStar(Alignment mode) { return mode == Alignment::Altazimuth || mode == Alignment::Equatorial; }

}  // namespace core
