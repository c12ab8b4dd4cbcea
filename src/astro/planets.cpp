#include "astro/planets.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/apparent_place.h"
#include "astro/constants.h"
#include "astro/series_file.h"
#include "astro/sun.h"

namespace astro {
namespace {

// Powers 1..7 of tau (10,000 Julian years from J2000); p[0] = 1.
struct TauPowers {
  double p[8];
  explicit TauPowers(double tau) {
    p[0] = 1;
    for (int k = 1; k < 8; ++k) p[k] = p[k - 1] * tau;
  }
  double operator[](int k) const { return p[k]; }
};

// Sum of the `count` term records (amplitude 1e-7, phase, frequency; 24 bytes each) that
// start at byte `position`, each A sin(Mod2Pi(phase + frequency tau)) or with cos.
// Returns the sum in radians or AU; advances `position` past the records.
double TermSum(const SeriesFile& file, std::size_t& position, int count, double tau, bool cosine) {
  double sum = 0;
  for (int k = 0; k < count; ++k, position += 24) {
    double a = Mod2Pi(file.DoubleAt(position + 8) + file.DoubleAt(position + 16) * tau);
    sum += file.DoubleAt(position) * (cosine ? std::cos(a) : std::sin(a));
  }
  return sum * 0.0000001;
}

// Mercury, Venus, Mars: the large terms with polynomial amplitudes and arguments, and the
// periodic terms of the file (tables at bytes 1601, 2969, 3713).
HeliocentricPlace InnerPlanet(const SeriesFile& file, double tau, int n) {
  const TauPowers t(tau);
  HeliocentricPlace h;
  if (n == 2) {  // Mercury
    std::size_t pos = 1601;
    double lsum = TermSum(file, pos, 25, tau, false);
    double bsum = TermSum(file, pos, 18, tau, false);
    double rsum = TermSum(file, pos, 14, tau, true);
    double e1 = 0.000001 * (409894.2 + 2435 * t[1] - 1408 * t[2] + 114 * t[3] + 233 * t[4] - 88 * t[5]);
    double M1 = Mod2Pi(3.053817 + 260878.756773 * t[1] - 0.001093 * t[2] - 0.00093 * t[3] + 0.00043 * t[4] +
                       0.00014 * t[5]);
    h.l = Mod2Pi(4.4429839 + 260881.4701279 * t[1] + e1 * std::sin(M1) + lsum);
    h.b = bsum;
    h.r = 0.395202 + rsum;
  } else if (n == 3) {  // Venus
    std::size_t pos = 2969;
    double lsum = TermSum(file, pos, 20, tau, false);
    double bsum = TermSum(file, pos, 6, tau, false);
    double rsum = TermSum(file, pos, 5, tau, true);
    double e1 = 0.000001 * (13539.7 - 9570 * t[1] + 1987 * t[2] + 927 * t[3] + 230 * t[4] - 51 * t[5] + 10 * t[6]);
    double M1 = Mod2Pi(0.88074 + 102132.84648 * t[1] + 0.24082 * t[2] + 0.1004 * t[3] + 0.0355 * t[4] -
                       0.0017 * t[5] - 0.0151 * t[6]);
    double e2 = 0.000001 * (898.9 + 112.4 * t[1] - 170 * t[2] + 113 * t[3] + 34 * t[4] - 79 * t[5] + 56 * t[6]);
    double M2 = Mod2Pi(0.5941 + 204267.313 * t[1] + 0.014 * t[2] + 0.123 * t[3] - 0.146 * t[4] + 0.052 * t[5]);
    h.l = Mod2Pi(3.2184413 + 102135.2937764 * t[1] + e1 * std::sin(M1) + e2 * std::sin(M2) + lsum);

    double b1 = 0.0000001 * (4011 - 2713 * t[1] + 490 * t[2] + 290 * t[3] + 90 * t[4]);
    double N1 = Mod2Pi(2.7182 + 204266.568 * t[1] + 0.225 * t[2] + 0.102 * t[3] + 0.035 * t[4]);
    double b2 = 0.0000001 * (101 + 26 * t[1] - 64 * t[2]);
    double N2 = Mod2Pi(2.66 + 306400.49 * t[1] + 0.45 * t[2]);
    h.b = bsum + b1 * std::sin(N1) + b2 * std::sin(N2);

    double r1 = 0.0000001 * (48982 - 34549 * t[1] + 7096 * t[2] + 3360 * t[3] + 890 * t[4] - 210 * t[5]);
    double P1 = Mod2Pi(4.02152 + 102132.84695 * t[1] + 0.242 * t[2] + 0.0994 * t[3] + 0.0351 * t[4] -
                       0.0013 * t[5] - 0.015 * t[6]);
    double r2 = 0.0000001 * (166 - 234 * t[1] + 131 * t[2]);
    double P2 = Mod2Pi(4.9 + 204265.69 * t[1] + 0.48 * t[2] + 0.2 * t[3]);
    h.r = 0.7235481 + rsum + r1 * std::cos(P1) + r2 * std::cos(P2);
  } else {  // Mars
    std::size_t pos = 3713;
    double lsum = TermSum(file, pos, 60, tau, false);
    double bsum = TermSum(file, pos, 7, tau, false);
    double rsum = TermSum(file, pos, 29, tau, true);
    double e1 = 0.000001 * (186563.7 + 18135 * t[1] - 1332 * t[2] - 704 * t[3] - 65 * t[4] - 89 * t[5]);
    double M1 = Mod2Pi(0.337967 + 33405.348759 * t[1] + 0.031676 * t[2] - 0.007354 * t[3] + 0.001143 * t[4] -
                       0.00029 * t[5] - 0.0001 * t[6]);
    h.l = Mod2Pi(6.2458611 + 33408.5620646 * t[1] + e1 * std::sin(M1) + lsum);

    double b1 = 0.0000001 * (319714 - 10277 * t[1] + 24272 * t[2] - 2420 * t[3] - 10850 * t[4] + 3880 * t[5] +
                             5310 * t[6]) -
                0.000105 * t[7];
    double N1 = Mod2Pi(5.339102 + 33407.21879 * t[1] + 0.048 * t[2] - 0.04831 * t[3] + 0.01402 * t[4] +
                       0.029 * t[5] - 0.0073 * t[6] - 0.0112 * t[7]);
    double b2 = 0.0000001 * (29803 + 1904 * t[1] + 1865 * t[2] - 60 * t[3] - 950 * t[4] + 220 * t[5] + 270 * t[6]);
    double N2 = Mod2Pi(5.67694 + 66812.5668 * t[1] + 0.0803 * t[2] - 0.0536 * t[3] + 0.0147 * t[4] + 0.028 * t[5]);
    double b3 = 0.0000001 * (3137 + 472 * t[1] + 111 * t[2] + 70 * t[3]);
    double N3 = Mod2Pi(6.0173 + 100217.928 * t[1] + 0.093 * t[2] - 0.086 * t[3] + 0.037 * t[4]);
    h.b = bsum + b1 * std::sin(N1) + b2 * std::sin(N2) + b3 * std::sin(N3);

    double r1 = 0.000001 * (141849.5 + 13651.8 * t[1] - 1230 * t[2] - 378 * t[3] + 187 * t[4] - 153 * t[5] -
                            73 * t[6]);
    double P1 = Mod2Pi(3.479698 + 33405.34956 * t[1] + 0.030669 * t[2] - 0.00909 * t[3] + 0.00223 * t[4] +
                       0.00083 * t[5] - 0.00048 * t[6]);
    double r2 = 0.000001 * (6607.8 + 1272.8 * t[1] - 53 * t[2] - 46 * t[3] + 14 * t[4] - 12 * t[5] + 99 * t[6]);
    double P2 = Mod2Pi(3.81781 + 66810.6991 * t[1] + 0.0613 * t[2] - 0.0182 * t[3] + 0.0044 * t[4] +
                       0.0012 * t[5] + 0.002 * t[6]);
    h.r = 1.529856 + rsum + r1 * std::cos(P1) + r2 * std::cos(P2);
  }
  return h;
}

// Jupiter, Saturn, Uranus: the record's three polynomials in x = (jd - J0 - 0.5) / 2000,
// coefficients in millionths, evaluated from c6 down.
HeliocentricPlace OuterPlanet(const SeriesFile& file, double jd, int n, int eventYear) {
  const std::size_t record = 1760 * n + 1405 + OuterRecordIndex(eventYear) * 88;
  const double x = (jd - file.Int32At(record) - 0.5) / 2000;
  double value[3];
  for (int g = 0; g < 3; ++g) {
    const std::size_t first = record + 4 + 28 * g;
    double v = 0;
    for (int k = 6; k >= 0; --k) v = v * x + file.Int32At(first + 4 * k) / 1000000.0;
    value[g] = v;
  }
  return {value[0], value[1], value[2]};
}

// Planetary aberration in longitude, 1e-7 radian.
double AberrationInLongitude(int n, double tau) {
  switch (n) {
    case 2:
      return -1261 + 1485 * std::cos(0.42 + 260879.41 * tau) + 305 * std::cos(5.71 + 458927.03 * tau) +
             230 * std::cos(5.30 + 396096.55 * tau);
    case 3:
      return -1304 + 1016 * std::cos(1.423 + 39302.097 * tau) + 224 * std::cos(2.85 + 78604.19 * tau) +
             98 * std::cos(4.27 + 117906.29 * tau);
    case 4:
      return -1052 + 877 * std::cos(1.834 + 29424.634 * tau) + 187 * std::cos(3.69 + 58849.27 * tau) +
             84 * std::cos(3.49 + 33405.34 * tau);
    case 5:
      return -527 + 978 * std::cos(1.154 + 57533.849 * tau) + 89 * std::cos(2.30 + 115067.7 * tau) +
             46 * std::cos(4.64 + 62830.76 * tau) + 45 * std::cos(0.76 + 52236.94 * tau);
    case 6:
      return -373 + 986 * std::cos(0.88 + 60697.768 * tau) + 54 * std::cos(3.31 + 62830.76 * tau) +
             52 * std::cos(1.59 + 58564.78 * tau) + 51 * std::cos(1.76 + 121395.54 * tau);
    default:
      return -252 + 990 * std::cos(2.555 + 62082.943 * tau) + 46 * std::cos(1.88 + 62830.76 * tau) +
             45 * std::cos(0.11 + 61335.13 * tau);
  }
}

// Visual magnitude from m = 5 log10(distance x radius) and the phase angle i (degrees).
float Magnitude(int n, double m, double i) {
  switch (n) {
    case 2:
      return static_cast<float>(-0.42 + m + 0.038 * i - 0.000273 * i * i + 0.000002 * i * i * i);
    case 3:
      return static_cast<float>(-4.4 + m + 0.0009 * i + 0.000239 * i * i - 0.00000065 * i * i * i);
    case 4:
      return static_cast<float>(-1.52 + m + 0.016 * i);
    case 5:
      return static_cast<float>(-9.4 + m + 0.005 * i);
    case 6:
      return static_cast<float>(-8.88 + m + 0.044 * i);
    default:
      return static_cast<float>(-7.19 + m);
  }
}

}  // namespace

int OuterRecordIndex(int eventYear) { return std::clamp((eventYear - 1950) / 5, 0, kOuterRecords - 1); }

HeliocentricPlace PlanetHeliocentric(const SeriesFile& file, double jd, int n, int eventYear) {
  if (n >= 5) return OuterPlanet(file, jd, n, eventYear);
  return InnerPlanet(file, (jd - 2451545) / 3652500, n);
}

std::optional<PlanetResults> PlanetAt(const AstroState& s, double jd, int n, int eventYear) {
  if (!s.series || n < 2 || n > 7) return std::nullopt;
  PlanetResults p;
  p.sun = SunAt(s.PlanetTable, jd);
  const double sun = p.sun.longitude;
  const double R = p.sun.distance;
  const double tau = (jd - 2451545) / 3652500;
  const TauPowers t(tau);

  const HeliocentricPlace h = PlanetHeliocentric(*s.series, jd, n, eventYear);

  // Geocentric ecliptic place of date.
  const double X = h.r * std::cos(h.b) * std::cos(h.l) + R * std::cos(sun);
  const double Y = h.r * std::cos(h.b) * std::sin(h.l) + R * std::sin(sun);
  const double Z = h.r * std::sin(h.b);
  double lambda = std::atan(Y / X);
  if (X < 0) lambda += kPi;
  if (lambda < 0) lambda += kTwoPi;
  double beta = std::atan(Z / std::sqrt(X * X + Y * Y));
  const double delta = std::sqrt(X * X + Y * Y + Z * Z);

  // Planetary aberration, then nutation for the noon before jd, as the Moon's and the stars'
  // apparent places take it (not of whatever date was worked on last).
  lambda += AberrationInLongitude(n, tau) * 0.0000001;
  if (n == 2) beta += 0.000019 * std::cos(0.42 + 260879.41 * tau);
  const double T = CenturiesToNoonBefore(jd);
  const Nutation nut = NutationAt(T, T * T);
  lambda = Mod2Pi(lambda + nut.dpsi / 3600 / kDegPerRad);

  // Equatorial place of date with the true obliquity, then precession to J2000.
  const double epsilon = MeanObliquity(t[1], t[2], t[3], t[4], t[5]) + nut.deps / 3600 / kDegPerRad;
  const Equatorial ofDate = EquatorialOf(lambda, beta, epsilon);
  const ConvertedPlace j2000 = ConvertPlace(s, PlaceConversion::MeanToMean, jd, 2451545, ofDate.ra, ofDate.dec);
  p.ra = j2000.ra;
  p.dec = j2000.dec;

  // Phase angle, degrees: the angle at the planet between the directions from the Sun and
  // from the Earth, taken as the difference of the heliocentric and geocentric longitudes
  // and folded into [0, 180]. (Taking 360 off a difference above 180 instead would give a
  // negative angle, and the cubic magnitude laws of Mercury and Venus would then make the
  // planet near inferior conjunction brighter than the full Moon.)
  double i = std::fmod(kDegPerRad * std::fabs(h.l - lambda), 360.0);
  if (i > 180) i = 360 - i;
  p.mag = Magnitude(n, 5 * std::log10(delta * h.r), i);
  return p;
}

bool PlanetPlace(AstroState& s, double jd, int n, int eventYear) {
  const std::optional<PlanetResults> p = PlanetAt(s, jd, n, eventYear);
  if (!p) return false;
  LeaveBodyInstant(s, jd, p->sun);
  s.ResultRA = p->ra;
  s.ResultDec = p->dec;
  s.PlanetMag = p->mag;
  return true;
}

}  // namespace astro
