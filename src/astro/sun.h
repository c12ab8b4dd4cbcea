// The Sun's geometric ecliptic longitude from the 50-term series, and ecliptic to
// equatorial coordinates of date with the mean obliquity.
#pragma once

#include "astro/astro_state.h"

namespace astro {

// The Sun table read from the series file at start-up: rows of l, r, alpha, nu.
using SunSeries = decltype(AstroState::PlanetTable);

// The Sun at one instant as the series give it.
struct SunPosition {
  double longitude = 0;  // geometric, radians in [0, 2 pi)
  double distance = 0;   // AU
  double tau = 0;        // 10,000 Julian years of the instant since J2000
};

// The Sun at Julian date jd from the table; writes nothing.
SunPosition SunAt(const SunSeries& table, double jd);

// Geometric longitude, radians in [0, 2 pi), at Julian date jd, from s.PlanetTable.
// Sets s.SunDistance (AU) and s.workDate.Tau (not its powers).
double SunLongitude(AstroState& s, double jd);

// Mean obliquity of the ecliptic, radians, from tau and the powers tau2 .. tau5.
double MeanObliquity(double tau, double tau2, double tau3, double tau4, double tau5);

// The mean obliquity from `tau` and the higher powers as `powers` holds them (those of
// its last CALJUL or Moon or planet computation; their terms are below 1e-8 radian).
double MeanObliquity(double tau, const WorkDate& powers);

// Mean obliquity of the ecliptic, radians, from s.workDate.Tau .. Tau5.
double MeanObliquity(const WorkDate& w);

// An equatorial place: right ascension in [0, 2 pi) and declination, radians.
struct Equatorial {
  double ra = 0, dec = 0;
};

// Ecliptic longitude and latitude (radians) to the equator of the obliquity `eps`
// (radians); writes nothing.
Equatorial EquatorialOf(double lambda, double beta, double eps);

// Ecliptic longitude and latitude of date (radians) to s.ResultRA ([0, 2 pi)) and
// s.ResultDec, with the mean obliquity of s.workDate's Tau.
void EclipticToEquatorial(AstroState& s, double lambda, double beta);

// The same with a given obliquity `eps` (radians): the planets use the true obliquity.
void EclipticToEquatorial(AstroState& s, double lambda, double beta, double eps);

}  // namespace astro
