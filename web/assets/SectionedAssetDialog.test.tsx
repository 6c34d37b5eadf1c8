// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { NumberField } from "../dialogs/NumberField";
import { numberHint } from "../dialogs/numberTexts";
import { SectionedAssetDialog } from "./SectionedAssetDialog";

afterEach(cleanup);

function TwoSections({ onSave }: { onSave: () => void }) {
  const [value, setValue] = useState(10);
  const sections = [
    { id: "valuation", label: "Valuation", summary: "", icon: null, content: <NumberField label="Value" locale="de" value={value} onChange={setValue} /> },
    { id: "details", label: "Details", summary: "", icon: null, content: <p>Notes</p> },
  ];
  return (
    <SectionedAssetDialog
      title="Asset"
      titleIcon={null}
      closeLabel="Close"
      cancelLabel="Cancel"
      saveLabel="Save"
      deleteLabel="Delete"
      labelledBy="asset-title"
      sections={sections}
      onCancel={() => undefined}
      onSave={onSave}
    />
  );
}

describe("SectionedAssetDialog with a number it cannot read", () => {
  it("neither leaves the section nor saves: the field keeps the focus and shows the hint", () => {
    const onSave = vi.fn();
    render(<TwoSections onSave={onSave} />);
    const field = screen.getByLabelText("Value");
    act(() => field.focus());
    fireEvent.change(field, { target: { value: "12,345.6" } });
    fireEvent.blur(field);
    fireEvent.click(screen.getByRole("button", { name: "Details" }));
    expect(screen.getByLabelText("Value")).toBe(field);
    expect(document.activeElement).toBe(field);
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(onSave).not.toHaveBeenCalled();
    expect(screen.getByRole("alert").textContent).toBe(numberHint.de);
    fireEvent.change(field, { target: { value: "12.345,6" } });
    fireEvent.blur(field);
    fireEvent.click(screen.getByRole("button", { name: "Details" }));
    expect(screen.queryByLabelText("Value")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(onSave).toHaveBeenCalledTimes(1);
  });
});
