#pragma once
// Writes JSON text piece by piece; separators between values are placed by the writer.
#include <sstream>
#include <string>
#include <string_view>

namespace zw {

class JsonWriter {
 public:
  void Open(char bracket) { Separate(); out_ << bracket; first_ = true; }
  void Close(char bracket) { out_ << bracket; first_ = false; }
  void Key(const char* name) {
    Separate();
    Quoted(name);
    out_ << ':';
    first_ = true;
  }
  void String(std::string_view s) {
    Separate();
    Quoted(s);
  }
  void Integer(long long v) { Separate(); out_ << v; }
  void Bool(bool v) { Separate(); out_ << (v ? "true" : "false"); }
  void Null() { Separate(); out_ << "null"; }
  // A number already written as JSON accepts it.
  void Number(std::string_view text) { Separate(); out_ << text; }

  std::string str() const { return out_.str(); }

 private:
  void Quoted(std::string_view s);
  void Separate() {
    if (!first_) out_ << ',';
    first_ = false;
  }
  std::ostringstream out_;
  bool first_ = true;
};

}  // namespace zw
