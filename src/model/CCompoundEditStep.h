#pragma once

#include <memory>
#include <vector>

#include "model/CEditStep.h"

// Several steps taken as one: redone in order, undone in reverse.
class CCompoundEditStep : public CEditStep {
 public:
  explicit CCompoundEditStep(std::vector<std::unique_ptr<CEditStep>> steps);

  void Undo(CEditTarget& doc) override;
  void Redo(CEditTarget& doc) override;
  std::size_t ByteSize() const override;

 private:
  std::vector<std::unique_ptr<CEditStep>> m_steps;
};
