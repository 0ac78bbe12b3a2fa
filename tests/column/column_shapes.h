// The column variants the column tests walk: the reference column (8 trays, flashed feed on
// tray 4, condenser, reboiler, liquid draws on trays 1 and 6) changed one way each.
#pragma once

#include <functional>
#include <vector>

#include "column/column_fixture.h"

namespace qrorb::test {

// Pairs a label with a function that edits a Column in place, so one test body can run over many
// configurations. A caller builds the column first, then applies the change, which assigns just
// the fields it names and leaves the rest as built.
struct ColumnShape {
  const char* name;
  std::function<void(Column&)> change;
  bool water = false;  // water is the first component
};

// Built once, on the first call; later calls return the same list, so references to its entries
// stay valid.
inline const std::vector<ColumnShape>& column_shapes() {
  static const std::vector<ColumnShape> shapes = {
      {"reference", [](Column&) {}},
      {"list A over the feed tray",
       [](Column& c) {
         // The count is set along with its list, and is 1 though three numbers are assigned: it
         // does not count elements.
         c.eff_a = {2, -6, 0}, c.neff_a = 1;
       }},
      {"list B",
       [](Column& c) {
         c.eff_b = {3, -6, 0}, c.neff_b = 1;
       }},
      {"list C",
       [](Column& c) {
         c.eff_c = {5, -7, 0}, c.neff_c = 1;
       }},
      {"lists A and C",
       [](Column& c) {
         c.eff_a = {2, -8, 0}, c.neff_a = 1, c.eff_c = {1, -3, 0}, c.neff_c = 1;
       }},
      {"split draw and pumparound",
       [](Column& c) {
         // Liquid from tray 6 returns to tray 3 as liquid; the reference column's side draw leaves
         // tray 6 too, so both share that tray's liquid.
         c.pas = {HostPumparound{6, -1, 3, -1}};
       }},
      {"vapour pumparound flashed back",
       [](Column& c) {
         c.pas = {HostPumparound{5, 1, 2, 0}};
       }},
      {"base-relative enthalpies", [](Column& c) { c.enth_ref = true; }},
      {"base-relative enthalpies, feed pressure drops and volume flows",
       [](Column& c) { c.enth_ref = true, c.feed_dp = 1, c.draw_xvar = 1; }},
      {"base-relative enthalpies and the feed flash's efficiency",
       [](Column& c) { c.enth_ref = true, c.feed_dp = 1, c.flash_eff = 1; }},
      {"three pressure points",
       [](Column& c) {
         c.pres_trays = {1, 4, 8};
       }},
      {"free-water draw on tray 1", [](Column& c) { c.nc = 3, c.water_index = 1, c.wdraw_trays = {1}; }, true},
  };
  return shapes;
}

}  // namespace qrorb::test
