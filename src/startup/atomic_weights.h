// The elements the formula counts distinguish: KAV_ATOMIC word k and KAV_CHONS column k + 1
// belong to element k of this table. Two weights each: the table's own and the newer value the
// loader stores over it at every load.
#pragma once

#include <cstdint>

namespace qrorb::startup {

struct Element {
  int atomic_number;  // deuterium has the code 106
  double table_weight;
  double loader_weight;
};

inline constexpr int kElementCount = 35;
inline constexpr Element kElements[kElementCount] = {
    {6, 12.01115, 12.011}, {1, 1.00797, 1.00794},  {8, 15.9994, 15.9994},   {7, 14.0067, 14.00674},
    {16, 32.06, 32.066},   {18, 39.948, 39.948},   {11, 22.9898, 22.98977}, {13, 26.9815, 26.98154},
    {5, 10.811, 10.811},   {17, 35.453, 35.453},   {20, 40.08, 40.08},      {9, 18.9984, 18.9984},
    {35, 79.909, 79.909},  {53, 126.904, 126.904}, {14, 28.086, 28.0855},   {51, 121.75, 121.75},
    {23, 50.942, 50.942},  {15, 30.9738, 30.9738}, {106, 2.01594, 2.014},   {19, 39.098, 39.098},
    {2, 4.0026, 4.0026},   {36, 83.809, 83.809},   {22, 47.9, 47.9},        {54, 131.3, 131.3},
    {47, 107.87, 107.87},  {33, 74.922, 74.922},   {29, 63.54, 63.54},      {24, 51.996, 51.996},
    {26, 55.847, 55.847},  {80, 200.59, 200.59},   {3, 6.939, 6.941},       {12, 24.312, 24.305},
    {30, 65.38, 65.38},    {10, 20.183, 20.1797},  {56, 137.34, 137.34},
};

// KAV_ATOMIC words 35 to 46.
inline constexpr int kExtraConstantCount = 12;
inline constexpr double kExtraConstants[kExtraConstantCount] = {-403.828675, -1807.682359, -1878.041438, -1876.46979,
                                                                -1894.1,     -2667.2499,   1.359271,     15.61229,
                                                                24.50189,    22.87027,     0.0,          31.238355};

// KAV_CHONS column (1..35) of an atomic number, 0 when the table does not hold it.
inline int column_of_element(std::int64_t atomic_number) {
  for (int k = 0; k < kElementCount; ++k)
    if (kElements[k].atomic_number == atomic_number) return k + 1;
  return 0;
}

}  // namespace qrorb::startup
