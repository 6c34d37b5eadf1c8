// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { useRef, useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createDepositary, createOwner, createRealEstateAsset, createSupport, createVoreviDocument, equalOwnershipShares } from "../document/factories";
import type { Support, VoreviDocument } from "../document/types";
import { ContainerDeleteDialog, containerDeleteDisabled } from "./DeleteDialogs";
import { quickCreateDepositaryLabel } from "./DepositarySelect";
import { EntityDialogHost, type EntityDialogRequest } from "./EntityDialogHost";
import { OwnerDialog } from "./OrganisationDialogs";
import { ownerInitials } from "./ownership";
import { SupportDialog } from "./SupportDialog";

afterEach(cleanup);

const owners = [
  { ...createOwner("Paula Martin"), id: "o1" },
  { ...createOwner("Marc Martin"), id: "o2" },
  { ...createOwner("Léa"), id: "o3", type: "company" as const },
];

function openSupport(support: Support, onSave = vi.fn()) {
  const document = { ...createVoreviDocument("en"), owners, supports: [support] };
  render(
    <SupportDialog
      account={support}
      document={document}
      isNew={false}
      locale="en"
      institutions={[]}
      owners={owners}
      onCreateDepositary={vi.fn()}
      onQuickCreateDepositary={vi.fn()}
      onCancel={vi.fn()}
      onDelete={vi.fn()}
      onSave={onSave}
    />,
  );
  fireEvent.click(screen.getByRole("button", { name: "Owners" }));
  return onSave;
}

describe("SupportDialog owners", () => {
  it("three owners added in equal mode get 33.33, 33.33 and 33.34; the total reads 100.00 %", () => {
    const onSave = openSupport({ ...createSupport("EUR"), id: "s" });
    expect(screen.getByText("No owner assigned.")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Add owner" }));
    const selector = screen.getByRole("dialog", { name: "Select owners" });
    const add = within(selector).getByRole("button", { name: "Add owner" }) as HTMLButtonElement;
    expect(add.disabled).toBe(true);
    for (const box of within(selector).getAllByRole("checkbox")) fireEvent.click(box);
    fireEvent.click(add);
    expect(screen.getAllByTestId("share-value").map((node) => node.textContent)).toEqual(["33.33 %", "33.33 %", "33.34 %"]);
    const total = screen.getByTestId("ownership-total");
    expect(total.textContent).toContain("Total: 100.00 %");
    expect(total.classList.contains("valid")).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ ownerships: equalOwnershipShares(["o1", "o2", "o3"]) }));
  });

  it("custom shares of 60 and 39 are refused with the total error; 60 and 40 save", () => {
    const support = { ...createSupport("EUR"), id: "s", ownershipMode: "custom" as const, ownerships: [{ ownerId: "o1", percentage: 60 }, { ownerId: "o2", percentage: 39 }] };
    const onSave = openSupport(support);
    expect(screen.getByTestId("ownership-total").classList.contains("invalid")).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(onSave).not.toHaveBeenCalled();
    expect(screen.getByText("Ownership percentages must total exactly 100.00%.")).toBeTruthy();
    fireEvent.change(screen.getByLabelText("Ownership Marc Martin"), { target: { value: "40" } });
    expect(screen.queryByText("Ownership percentages must total exactly 100.00%.")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ ownerships: [{ ownerId: "o1", percentage: 60 }, { ownerId: "o2", percentage: 40 }] }));
  });

  it("deleting an owner re-splits the rest equally and keeps the custom mode", () => {
    const support = {
      ...createSupport("EUR"),
      id: "s",
      ownershipMode: "custom" as const,
      ownerships: [{ ownerId: "o1", percentage: 50 }, { ownerId: "o2", percentage: 30 }, { ownerId: "o3", percentage: 20 }],
    };
    const onSave = openSupport(support);
    fireEvent.click(screen.getByRole("button", { name: "Delete Marc Martin" }));
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ ownershipMode: "custom", ownerships: [{ ownerId: "o1", percentage: 50 }, { ownerId: "o3", percentage: 50 }] }));
  });

  it("initials are the first letters of the first two words", () => {
    expect(["  paula  martin dupont ", "Léa", ""].map(ownerInitials)).toEqual(["PM", "L", ""]);
  });
});

describe("OwnerDialog", () => {
  it("cannot save a blank name; saves a trimmed one stamped now", () => {
    const onSave = vi.fn();
    render(<OwnerDialog owner={createOwner("")} isNew locale="en" onCancel={vi.fn()} onSave={onSave} now={() => "2026-12-17T00:00:00.000Z"} />);
    const apply = screen.getByRole("button", { name: "Apply" }) as HTMLButtonElement;
    expect(apply.disabled).toBe(true);
    fireEvent.keyDown(screen.getByLabelText("Name"), { key: "Enter" });
    expect(onSave).not.toHaveBeenCalled();
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "  Paula " } });
    fireEvent.click(apply);
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ name: "Paula", updatedAt: "2026-12-17T00:00:00.000Z" }));
  });
});

describe("DepositarySelect quick create", () => {
  it("is not offered for a name that exists apart from accents and case", () => {
    const depositaries = [{ ...createDepositary(), name: "Crédit Agricole" }];
    expect(quickCreateDepositaryLabel(" credit agricole ", depositaries, "en")).toBeUndefined();
    expect(quickCreateDepositaryLabel(" Boursorama ", depositaries, "en")).toBe("Create “Boursorama”");
    expect(quickCreateDepositaryLabel("  ", depositaries, "en")).toBeUndefined();
  });
});

describe("ContainerDeleteDialog", () => {
  it("keeps Delete disabled until both boxes are ticked; unticking the supports clears the others", () => {
    const onConfirm = vi.fn();
    render(<ContainerDeleteDialog locale="en" affectedOwners={["Paula (o1)"]} hasSupports hasItems onCancel={vi.fn()} onConfirm={onConfirm} />);
    const remove = screen.getByRole("button", { name: "Delete" }) as HTMLButtonElement;
    const supports = screen.getByLabelText("Also delete associated supports");
    const items = screen.getByLabelText("Also delete associated assets and liabilities") as HTMLInputElement;
    const history = screen.getByLabelText("Also delete assets and liabilities from history") as HTMLInputElement;
    expect([remove.disabled, items.disabled, history.disabled]).toEqual([true, true, true]);
    fireEvent.click(supports);
    expect(remove.disabled).toBe(true);
    fireEvent.click(items);
    fireEvent.click(history);
    expect(remove.disabled).toBe(false);
    expect(screen.getByText("Potentially affected owners: Paula (o1)")).toBeTruthy();
    fireEvent.click(supports);
    expect([items.checked, history.checked, remove.disabled]).toEqual([false, false, true]);
    fireEvent.click(supports);
    fireEvent.click(items);
    fireEvent.click(remove);
    expect(onConfirm).toHaveBeenCalledWith({ removeSupports: true, removeItems: true, removeHistory: false });
  });

  it("a support that holds nothing shows no box and deletes at once", () => {
    expect(containerDeleteDisabled(false, false, { removeSupports: false, removeItems: false, removeHistory: false })).toBe(false);
    render(<ContainerDeleteDialog locale="en" affectedOwners={[]} hasSupports={false} hasItems={false} onCancel={vi.fn()} onConfirm={vi.fn()} />);
    expect(screen.queryAllByRole("checkbox")).toEqual([]);
  });
});

describe("EntityDialogHost", () => {
  function Harness({ initial, request }: { initial: VoreviDocument; request: EntityDialogRequest }) {
    const [document, setDocument] = useState(initial);
    const latest = useRef(initial);
    const undo = useRef<VoreviDocument[]>([]);
    const [open, setOpen] = useState<EntityDialogRequest | null>(request);
    return (
      <>
        <pre data-testid="doc">{JSON.stringify({ supports: document.supports.map((s) => s.name), assets: document.realEstateAssets.map((a) => a.id), depositaries: document.depositaries.map((d) => d.name) })}</pre>
        <button
          onClick={() => {
            const previous = undo.current.pop();
            if (previous) {
              latest.current = previous;
              setDocument(previous);
            }
          }}
        >
          undo
        </button>
        <EntityDialogHost
          document={document}
          locale="en"
          request={open}
          updateDocument={(updater, undoable) => {
            const next = updater(latest.current);
            if (next === latest.current) return;
            if (undoable) undo.current.push(latest.current);
            latest.current = next;
            setDocument(next);
          }}
          onClose={() => setOpen(null)}
        />
      </>
    );
  }
  const doc = () => JSON.parse(screen.getByTestId("doc").textContent ?? "{}");

  it("an item dialog's Delete asks, removes the item, and one undo brings it back", () => {
    const flat = { ...createRealEstateAsset(), id: "flat", currentValue: 1 };
    render(<Harness initial={{ ...createVoreviDocument("en"), realEstateAssets: [flat] }} request={{ kind: "asset", family: "real_estate", id: "flat" }} />);
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(screen.getByText("Delete this property?")).toBeTruthy();
    expect(screen.getByLabelText("Also delete the asset from history")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(doc().assets).toEqual([]);
    fireEvent.click(screen.getByRole("button", { name: "undo" }));
    expect(doc().assets).toEqual(["flat"]);
  });

  it("a blank support name is stored as the default name; a depositary quick-created from it is stored and selected", () => {
    render(<Harness initial={createVoreviDocument("en")} request={{ kind: "support" }} />);
    fireEvent.click(screen.getByRole("button", { name: /^Holding structure/ }));
    const search = screen.getByRole("combobox", { name: "Search holding structures" });
    fireEvent.change(search, { target: { value: "Boursorama" } });
    fireEvent.click(screen.getByRole("button", { name: "Create “Boursorama”" }));
    expect(doc().depositaries).toEqual(["Boursorama"]);
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(doc().supports).toEqual(["Unnamed support"]);
  });
});
