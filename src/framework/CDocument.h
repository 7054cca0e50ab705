#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/CCmdTarget.h"

class CView;

// A document with the views attached to it, its file name, title and modified
// flag. It does not own its views; a view detaches itself when it goes away.
class CDocument : public CCmdTarget {
 public:
  CDocument() = default;
  ~CDocument() override;
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;

  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& GetViews() const { return m_views; }

  // Calls OnUpdate on every attached view except the sender.
  void UpdateAllViews(CView* sender, long hint = 0, void* hintObject = nullptr);

  bool IsModified() const { return m_modified; }
  void SetModifiedFlag(bool modified = true);
  // Called with the new value whenever the modified flag changes, so that a
  // window can mark unsaved changes the moment they come and go.
  void SetModifiedListener(std::function<void(bool)> listener) { m_modifiedListener = std::move(listener); }

  const std::string& GetPathName() const { return m_pathName; }
  // Also sets the title to the file name without its folders.
  void SetPathName(const std::string& pathName);
  const std::string& GetTitle() const { return m_title; }
  void SetTitle(const std::string& title) { m_title = title; }

  // Starts a new, untitled and unmodified document; false when that fails.
  virtual bool OnNewDocument();

 private:
  std::vector<CView*> m_views;
  std::string m_pathName;
  std::string m_title;
  bool m_modified = false;
  std::function<void(bool)> m_modifiedListener;
};
