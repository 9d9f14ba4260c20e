// SPDX-License-Identifier: MIT
// The XML entries of a zip archive parsed with expat as they are inflated, a block at a time,
// so that memory does not grow with an entry's size.
#ifndef DENSITY_REPORT_IMPORT_ZIP_XML_H_
#define DENSITY_REPORT_IMPORT_ZIP_XML_H_

#include <zip.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace density_report::importer {

// Receives an entry's elements, by their local names (the namespace prefix left out), and its
// text.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // `attributes` are name/value pairs, ended by a null pointer, their names as the file has
  // them (see attribute and findAttributes).
  virtual void open(std::string_view name, const char** attributes) = 0;
  virtual void close(std::string_view name) = 0;
  virtual void text(std::string_view text) = 0;
  // Returns true once the handler has asked that the rest of the entry be left unread.
  bool stopped() const { return stopped_; }

 protected:
  // Asks that the entry be read no further than the element or text being handled.
  void stopReading() { stopped_ = true; }

 private:
  bool stopped_ = false;
};

// Returns `name` without its namespace prefix ("table:table-row" is "table-row").
std::string_view localName(const char* name);

// Returns the value of the attribute whose local name is `name`, or "" when it has none.
std::string_view attribute(const char** attributes, std::string_view name);

// Returns the values of the attributes whose local names are `names`, found in one pass: each
// the value of the first attribute of that name, or null when the element has none.
template <std::size_t N>
std::array<const char*, N> findAttributes(const char** attributes,
                                          const std::array<std::string_view, N>& names) {
  std::array<const char*, N> values{};
  for (const char** pair = attributes; pair[0] != nullptr; pair += 2) {
    const std::string_view local = localName(pair[0]);
    for (std::size_t i = 0; i < N; ++i) {
      if (values[i] == nullptr && local == names[i]) {
        values[i] = pair[1];
        break;
      }
    }
  }
  return values;
}

// The outcome of parsing an entry.
enum class EntryRead { done, missing, damaged };

// Parses the entry `name` of `archive` with `handler`; stops early when the handler asks.
// Returns missing when the archive has no such entry, damaged when it cannot be inflated or is
// not well-formed XML (`why` then says which).
EntryRead parseEntry(zip_t* archive, const std::string& name, XmlHandler& handler,
                     std::string& why);

// A zip archive opened from a file, closed by the destructor.
class ZipArchive {
 public:
  // Opens the archive at `path`; get() is null when it cannot be read as one.
  explicit ZipArchive(const std::string& path);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;
  zip_t* get() const { return archive_; }
  // Returns true when the archive holds an entry `name`.
  bool holds(const std::string& name) const;
  // Returns the first `limit` bytes of the entry `name`, or "" when it has none.
  std::string head(const std::string& name, std::size_t limit) const;

 private:
  zip_t* archive_ = nullptr;
};

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_ZIP_XML_H_
