// SPDX-License-Identifier: MIT
// Zip entries through expat.
#include "zip_xml.h"

#include <expat.h>

#include <memory>
#include <new>

namespace density_report::importer {

namespace {

constexpr std::size_t BLOCK_BYTES = std::size_t{64} * 1024;
// zlib's error for memory running out (Z_MEM_ERROR), which libzip gives as the system error of
// a ZIP_ER_ZLIB; named here so that the converter needs no zlib header of its own.
constexpr int ZLIB_MEMORY_ERROR = -4;

struct Parse {
  XML_Parser parser;
  XmlHandler& handler;
};

void stopIfAsked(const Parse& parse) {
  if (parse.handler.stopped()) {
    XML_StopParser(parse.parser, XML_FALSE);
  }
}

void XMLCALL onOpen(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& parse = *static_cast<Parse*>(data);
  parse.handler.open(localName(name), attributes);
  stopIfAsked(parse);
}

void XMLCALL onClose(void* data, const XML_Char* name) {
  auto& parse = *static_cast<Parse*>(data);
  parse.handler.close(localName(name));
  stopIfAsked(parse);
}

void XMLCALL onText(void* data, const XML_Char* text, int length) {
  static_cast<Parse*>(data)->handler.text(std::string_view(text, static_cast<std::size_t>(length)));
}

// Returns why `parser` stopped on the entry `name`: the line and the parser's reason. Throws
// std::bad_alloc when the parser ran out of memory, which is no fault of the file.
std::string failureOf(const std::string& name, XML_Parser parser) {
  if (XML_GetErrorCode(parser) == XML_ERROR_NO_MEMORY) {
    throw std::bad_alloc();
  }
  return name + ":" + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
         XML_ErrorString(XML_GetErrorCode(parser));
}

// Throws std::bad_alloc when `error`, libzip's, is memory running out, its own or zlib's: no
// fault of the file.
void throwIfOutOfMemory(const zip_error_t* error) {
  const int code = zip_error_code_zip(error);
  if (code == ZIP_ER_MEMORY ||
      (code == ZIP_ER_ZLIB && zip_error_code_system(error) == ZLIB_MEMORY_ERROR)) {
    throw std::bad_alloc();
  }
}

// Opens the entry `name` of `archive`; null when it has none or it cannot be read.
zip_file_t* openEntry(zip_t* archive, const std::string& name) {
  zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
  if (file == nullptr) {
    throwIfOutOfMemory(zip_get_error(archive));
  }
  return file;
}

// Reads at most `size` bytes of `file` into `into`; returns how many, or -1 when the entry is
// damaged.
zip_int64_t readEntry(zip_file_t* file, void* into, std::size_t size) {
  const zip_int64_t got = zip_fread(file, into, size);
  if (got < 0) {
    throwIfOutOfMemory(zip_file_get_error(file));
  }
  return got;
}

struct ParserFree {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

struct FileClose {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

// Names are matched without their namespace prefix: the parser binds no namespaces, which would
// cost more than all else it does.
std::string_view localName(const XML_Char* name) {
  const char* local = name;
  const char* end = name;
  for (; *end != '\0'; ++end) {
    local = *end == ':' ? end + 1 : local;
  }
  return {local, static_cast<std::size_t>(end - local)};
}

std::string_view attribute(const char** attributes, std::string_view name) {
  for (const char** pair = attributes; pair[0] != nullptr; pair += 2) {
    if (localName(pair[0]) == name) {
      return pair[1];
    }
  }
  return {};
}

EntryRead parseEntry(zip_t* archive, const std::string& name, XmlHandler& handler,
                     std::string& why) {
  const std::unique_ptr<zip_file_t, FileClose> file(openEntry(archive, name));
  if (!file) {
    return EntryRead::missing;
  }
  const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
  if (!parser) {
    throw std::bad_alloc();
  }
  Parse parse{parser.get(), handler};
  XML_SetUserData(parser.get(), &parse);
  XML_SetElementHandler(parser.get(), onOpen, onClose);
  XML_SetCharacterDataHandler(parser.get(), onText);
  // Each block is inflated straight into the parser's own buffer.
  for (;;) {
    void* block = XML_GetBuffer(parser.get(), static_cast<int>(BLOCK_BYTES));
    if (block == nullptr) {
      why = failureOf(name, parser.get());
      return EntryRead::damaged;
    }
    const zip_int64_t got = readEntry(file.get(), block, BLOCK_BYTES);
    if (got < 0) {
      why = name + ": " + zip_file_strerror(file.get());
      return EntryRead::damaged;
    }
    const XML_Status status =
        XML_ParseBuffer(parser.get(), static_cast<int>(got), got == 0 ? XML_TRUE : XML_FALSE);
    if (status == XML_STATUS_ERROR && XML_GetErrorCode(parser.get()) == XML_ERROR_ABORTED) {
      return EntryRead::done;
    }
    if (status == XML_STATUS_ERROR) {
      why = failureOf(name, parser.get());
      return EntryRead::damaged;
    }
    if (got == 0) {
      return EntryRead::done;
    }
  }
}

ZipArchive::ZipArchive(const std::string& path) {
  int error = 0;
  archive_ = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (archive_ == nullptr && error == ZIP_ER_MEMORY) {
    throw std::bad_alloc();
  }
}

ZipArchive::~ZipArchive() {
  if (archive_ != nullptr) {
    zip_discard(archive_);
  }
}

bool ZipArchive::holds(const std::string& name) const {
  return archive_ != nullptr && zip_name_locate(archive_, name.c_str(), 0) >= 0;
}

std::string ZipArchive::head(const std::string& name, std::size_t limit) const {
  if (archive_ == nullptr) {
    return {};
  }
  const std::unique_ptr<zip_file_t, FileClose> file(openEntry(archive_, name));
  if (!file) {
    return {};
  }
  std::string bytes(limit, '\0');
  const zip_int64_t got = readEntry(file.get(), bytes.data(), limit);
  bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return bytes;
}

}  // namespace density_report::importer
