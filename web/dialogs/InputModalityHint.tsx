// A hint worded for the input device: the fine-pointer text where a mouse
// hovers, the touch text elsewhere. The style sheet shows one of the two.

export interface InputModalityHintProps {
  readonly touch: string;
  readonly finePointer: string;
  readonly className?: string;
}

export function InputModalityHint({ touch, finePointer, className }: InputModalityHintProps) {
  return (
    <span className={`input-modality-hint ${className ?? ""}`.trim()}>
      <span className="fine-pointer-hint">{finePointer}</span>
      <span className="touch-hint">{touch}</span>
    </span>
  );
}
