// SPDX-License-Identifier: MIT
// Zip entries through expat.
#include "zip_xml.h"

#include <expat.h>

#include <memory>

namespace density_report::importer {

namespace {

constexpr std::size_t BLOCK_BYTES = std::size_t{64} * 1024;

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

// Returns why `parser` stopped on the entry `name`: the line and the parser's reason.
std::string failureOf(const std::string& name, XML_Parser parser) {
  return name + ":" + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
         XML_ErrorString(XML_GetErrorCode(parser));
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
  const std::unique_ptr<zip_file_t, FileClose> file(zip_fopen(archive, name.c_str(), 0));
  if (!file) {
    return EntryRead::missing;
  }
  const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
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
    const zip_int64_t got = zip_fread(file.get(), block, BLOCK_BYTES);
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
  const std::unique_ptr<zip_file_t, FileClose> file(zip_fopen(archive_, name.c_str(), 0));
  if (!file) {
    return {};
  }
  std::string bytes(limit, '\0');
  const zip_int64_t got = zip_fread(file.get(), bytes.data(), limit);
  bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return bytes;
}

}  // namespace density_report::importer
