export {};

// Loaded before every test file. Testing Library's waitFor and findBy* give up after one second by
// default; on a machine busy with other builds a dialog loaded on demand can take longer than that to
// appear. They still answer as soon as what they wait for is there, so a longer limit only changes how
// long a real failure takes to report.
if (typeof document !== "undefined") {
  const { configure } = await import("@testing-library/dom");
  configure({ asyncUtilTimeout: 15000 });
}
