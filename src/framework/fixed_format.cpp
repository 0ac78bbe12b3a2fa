#include "framework/fixed_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "qrorb_common/text_field.h"

namespace qrorb::fmt {

std::string stars(int width) { return std::string(static_cast<std::size_t>(width > 0 ? width : 0), '*'); }

std::string right(std::string_view text, int width) {
  if (width <= 0) return {};
  const auto w = static_cast<std::size_t>(width);
  if (text.size() >= w) return std::string(text.substr(0, w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

std::string left(std::string_view text, int width) {
  if (width <= 0) return {};
  const auto w = static_cast<std::size_t>(width);
  std::string s(text.substr(0, std::min(w, text.size())));
  s.resize(w, ' ');
  return s;
}

namespace {

std::string fit(const std::string& s, int width) {
  if (width <= 0 || s.size() > static_cast<std::size_t>(width)) return stars(width);
  return right(s, width);
}

std::string to_fixed(double v, int decimals) {
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return std::string(600, '*');
  return std::string(buf, r.ptr);
}

// Digits (exactly n of them) and decimal exponent e such that |v| = 0.d1d2...dn * 10^e.
void mantissa(double v, int n, std::string& digits, int& e) {
  char buf[128];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, n - 1);
  std::string s(buf, r.ptr);  // d.ddddde+XX
  const auto epos = s.find('e');
  digits.clear();
  for (std::size_t i = 0; i < epos; ++i)
    if (s[i] != '.') digits.push_back(s[i]);
  e = std::atoi(s.c_str() + epos + 1) + 1;
  if (v == 0.0) e = 0;
}

std::string exponent_text(int e) {
  const int a = std::abs(e);
  std::string digits = std::to_string(a);
  if (a <= 99) {
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    std::string t(1, 'E');
    t.push_back(e < 0 ? '-' : '+');
    t.append(digits);
    return t;
  }
  // Three-digit exponents drop the letter.
  std::string t(1, e < 0 ? '-' : '+');
  t.append(digits);
  return t;
}

}  // namespace

std::string int_field(std::int64_t value, int width) { return fit(std::to_string(value), width); }

std::string fixed(double value, int width, int decimals) {
  if (!std::isfinite(value)) return fit(std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity"), width);
  std::string s = to_fixed(value, decimals);
  // A field without decimals still ends in its decimal point ("123.").
  if (decimals <= 0 && s.find('.') == std::string::npos) s.push_back('.');
  // A negative value that rounds to zero keeps its sign; an exact zero prints unsigned.
  if (static_cast<int>(s.size()) > width && s.rfind("0.", 0) == 0) s.erase(0, 1);
  if (static_cast<int>(s.size()) > width && s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return fit(s, width);
}

std::string exponent(double value, int width, int digits, int scale) {
  if (!std::isfinite(value)) return fit(std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity"), width);
  std::string ds;
  int e = 0;
  std::string body;
  if (scale >= 1) {
    // kP with 0 < k: k digits before the point, d - k + 1 after.
    mantissa(value, digits + 1, ds, e);
    body = ds.substr(0, static_cast<std::size_t>(scale)) + "." + ds.substr(static_cast<std::size_t>(scale));
    if (value != 0.0) e -= scale;  // zero keeps the exponent +00
  } else {
    mantissa(value, digits, ds, e);
    body = "0." + ds;
  }
  std::string s = (value < 0 || std::signbit(value) ? "-" : "") + body + exponent_text(e);
  if (static_cast<int>(s.size()) > width && scale == 0 && s.rfind("0.", 0) == 0) s.erase(0, 1);
  if (static_cast<int>(s.size()) > width && scale == 0 && s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return fit(s, width);
}

std::string sci(double value, int width, int digits) {
  if (!std::isfinite(value)) return fit(std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity"), width);
  std::string ds;
  int e = 0;
  mantissa(value, digits + 1, ds, e);
  std::string s(std::signbit(value) ? "-" : "");
  s.append(ds, 0, 1);
  s.push_back('.');
  s.append(ds, 1);
  s.append(exponent_text(value != 0.0 ? e - 1 : 0));
  return fit(s, width);
}

std::string general(double value, int width, int digits, int scale) {
  if (!std::isfinite(value)) return fit(std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity"), width);
  const double a = std::fabs(value);
  if (a == 0.0) {
    // Zero prints as F(w-4).(d-1) followed by four blanks.
    return fixed(value, width - 4, digits - 1) + "    ";
  }
  std::string ds;
  int e = 0;
  mantissa(value, digits, ds, e);  // exponent after rounding to d significant digits
  if (a < 0.1 - 0.05 * std::pow(10.0, -digits) || e > digits || e < 0) return exponent(value, width, digits, scale);
  return fixed(value, width - 4, digits - e) + "    ";
}

bool parse_int(std::string_view text, std::int64_t& out) {
  text = qrorb::text::trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool parse_real(std::string_view text, double& out) {
  text = qrorb::text::trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  // Exponents written with D (as in 1.5D3) read like E.
  std::string s(text);
  for (char& c : s)
    if (c == 'd' || c == 'D') c = 'E';
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace qrorb::fmt
