#include "app/identity_table.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "mirrorix/symmetry.h"

namespace mirrorix::internal {

struct IdentityTable::Record {
  uint64_t exactId = 0;
  uint64_t uniqueId = 0;
  uint64_t titleAt = 0;  // in the title arena
  uint32_t titleLength = 0;
  uint32_t file = 0;     // index into fileNames_
  uint32_t line = 0;
  uint32_t solutions = 0;
  uint32_t solved = 0;
  uint32_t first = 0;    // Order::duplicateGroups: the index of its group's first level
  uint32_t orientedStart = 0;
  mirrorix::Symmetry orientation = mirrorix::Symmetry::identity;
  bool identified = false;
};

// The titles of every level kept, back to back in blocks of 1 MiB that never
// move (a title longer than a block gets a block of its own), so keeping a
// title costs its bytes and no copy of those before it.
class IdentityTable::TitleArena {
 public:
  uint64_t keep(std::string_view title) {
    if (title.empty()) return 0;
    if (blocks_.empty() || used_ + title.size() > blockSize_) {
      blockSize_ = std::max(kBlockSize, title.size());
      blocks_.push_back(std::make_unique<char[]>(blockSize_));
      starts_.push_back(total_);
      used_ = 0;
    }
    std::memcpy(blocks_.back().get() + used_, title.data(), title.size());
    const uint64_t at = starts_.back() + used_;
    used_ += title.size();
    total_ = starts_.back() + used_;
    return at;
  }
  std::string_view at(uint64_t position, size_t length) const {
    if (length == 0) return {};
    const auto block = std::upper_bound(starts_.begin(), starts_.end(), position) - starts_.begin() - 1;
    return {blocks_[static_cast<size_t>(block)].get() + (position - starts_[static_cast<size_t>(block)]), length};
  }

 private:
  static constexpr size_t kBlockSize = size_t{1} << 20;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::vector<uint64_t> starts_;  // the position of each block's first byte
  size_t blockSize_ = 0;
  size_t used_ = 0;
  uint64_t total_ = 0;
};

// The first level read of each Unique-Id, in an open-addressed table of
// plain records (no node per level); it doubles when half full.
struct IdentityTable::FirstLevels {
  std::vector<Record> slots = std::vector<Record>(1024);
  size_t count = 0;

  // The first level of `record`'s Unique-Id, or null when `record` is the
  // first, which is then kept.
  const Record* firstOf(const Record& record) {
    Record& slot = slotOf(record.uniqueId);
    if (slot.identified) return &slot;
    slot = record;
    if (++count * 2 > slots.size()) grow();
    return nullptr;
  }

 private:
  Record& slotOf(uint64_t uniqueId) {
    const size_t mask = slots.size() - 1;
    for (size_t i = static_cast<size_t>(uniqueId) & mask;; i = (i + 1) & mask) {
      if (!slots[i].identified || slots[i].uniqueId == uniqueId) return slots[i];
    }
  }
  void grow() {
    std::vector<Record> old(slots.size() * 2);
    old.swap(slots);
    for (const Record& record : old) {
      if (record.identified) slotOf(record.uniqueId) = record;
    }
  }
};

IdentityTable::IdentityTable(Order order) : order_(order), titles_(std::make_unique<TitleArena>()) {
  if (order_ == Order::asRead) firstLevels_ = std::make_unique<FirstLevels>();
}

IdentityTable::~IdentityTable() = default;

void IdentityTable::beginFile(std::string_view name) { fileNames_.emplace_back(name); }

void IdentityTable::add(const LevelRow& row, std::string& out) {
  Record record;
  record.file = static_cast<uint32_t>(fileNames_.size() - 1);
  record.line = row.line;
  record.solutions = row.solutions;
  record.solved = row.solved;
  if (row.identity) {
    record.identified = true;
    record.exactId = row.identity->exactId;
    record.uniqueId = row.identity->uniqueId;
    record.orientation = row.identity->orientation;
    record.orientedStart = row.identity->orientedStart;
  }
  if (order_ == Order::asRead) {
    const Record* first = record.identified ? firstLevels_->firstOf(record) : nullptr;
    record.titleLength = static_cast<uint32_t>(row.title.size());
    writeLine(record, first, out, row.title);
    return;
  }
  record.titleLength = static_cast<uint32_t>(row.title.size());
  record.titleAt = titles_->keep(row.title);
  record.first = static_cast<uint32_t>(records_.size());
  records_.push_back(record);
}

void IdentityTable::finish(std::string& out) {
  if (order_ != Order::duplicateGroups) return;
  // The identified levels by Unique-Id, each id's levels in reading order.
  std::vector<uint32_t> order;
  for (uint32_t i = 0; i < records_.size(); ++i) {
    if (records_[i].identified) order.push_back(i);
  }
  std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
    return records_[a].uniqueId != records_[b].uniqueId ? records_[a].uniqueId < records_[b].uniqueId : a < b;
  });
  // Keep the members of groups of two or more, each marked with its first.
  size_t kept = 0;
  for (size_t start = 0, end = 0; start < order.size(); start = end) {
    while (end < order.size() && records_[order[end]].uniqueId == records_[order[start]].uniqueId) ++end;
    if (end - start < 2) continue;
    for (size_t i = start; i < end; ++i) {
      records_[order[i]].first = order[start];
      order[kept++] = order[i];
    }
  }
  order.resize(kept);
  // Groups in the order of their first level, members in reading order.
  std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
    return records_[a].first != records_[b].first ? records_[a].first < records_[b].first : a < b;
  });
  for (const uint32_t index : order) {
    const Record& record = records_[index];
    const Record* first = record.first == index ? nullptr : &records_[record.first];
    writeLine(record, first, out, titles_->at(record.titleAt, record.titleLength));
  }
}

namespace {

// `text` with TAB, CR and LF written as \t, \r and \n, so that a line stays a line.
void appendEscaped(std::string& out, std::string_view text) {
  for (const char ch : text) {
    if (ch == '\t') out += "\\t";
    else if (ch == '\r') out += "\\r";
    else if (ch == '\n') out += "\\n";
    else out += ch;
  }
}

}  // namespace

void IdentityTable::writeLine(const Record& record, const Record* first, std::string& out,
                              std::string_view title) const {
  appendEscaped(out, fileNames_[record.file]);
  out += '\t';
  out += std::to_string(record.line);
  out += '\t';
  appendEscaped(out, title);
  out += '\t';
  if (record.identified) {
    out += mirrorix::idDigits(record.exactId);
    out += '\t';
    out += mirrorix::idDigits(record.uniqueId);
  } else {
    out += '\t';
  }
  out += '\t';
  if (first != nullptr) {
    appendEscaped(out, fileNames_[first->file]);
    out += ':';
    out += std::to_string(first->line);
    out += '\t';
    const mirrorix::Symmetry carry = mirrorix::compose(first->orientation, mirrorix::inverse(record.orientation));
    out += static_cast<char>('0' + mirrorix::optionNumber(carry));
    out += '\t';
    out += first->orientedStart == record.orientedStart ? "yes" : "no";
  } else {
    out += "\t\t";
  }
  out += '\t';
  out += std::to_string(record.solutions);
  out += '\t';
  out += std::to_string(record.solved);
  out += '\n';
}

}  // namespace mirrorix::internal
